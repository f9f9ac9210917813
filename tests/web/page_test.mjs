// The page in Chromium against the native headless program: the same keys
// give the same screen text, the same canvas pixels and the same exit status.
//   node page_test.mjs NATIVE_ORBITS SITE_DIR SCENARIOS_DIR
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, serveSite } from './site.mjs';

const [native, site, scenarios] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'orbits-web-'));
const deadline = 60000;

const { server, base } = await serveSite(site);
const browser = await launchChromium();

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures++;
    console.log(`FAIL ${current}: ${what}`);
  }
  return ok;
}
let current = '';

// The native program on the same keys: its screen dump, canvas dump and status.
function nativeRun(name, keys, steps, extra = []) {
  const script = path.join(work, name + '.keys');
  fs.writeFileSync(script, keys);
  const screen = path.join(work, name + '.screen');
  const canvas = path.join(work, name + '.png');
  const limit = steps === null ? [] : ['--steps', String(steps)];
  const run = spawnSync(native, ['--frontend=headless', '--script', script, ...limit,
    '--screen-dump', screen, '--canvas-dump', canvas, ...extra], { stdio: ['ignore', 'ignore', 'pipe'] });
  return { status: run.status, screen: fs.readFileSync(screen, 'utf8'), canvas };
}

async function newPage(query, options = { viewport: { width: 1300, height: 1000 } }) {
  const page = await browser.newPage(options);
  page.on('pageerror', (error) => check(false, 'page error: ' + error.message));
  await page.goto(base + query);
  return page;
}

async function ended(page) {
  await page.waitForFunction(() => / - ended \d+$/.test(document.title), null, { timeout: deadline });
  return Number((await page.title()).match(/ - ended (\d+)$/)[1]);
}

// The page's canvas against the native dump (a text screen is 640 x 400,
// shown centred on the 640 x 480 canvas with black above and below).
async function samePicture(page, name, nativePng) {
  const data = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  const shown = path.join(work, name + '.page.png');
  fs.writeFileSync(shown, Buffer.from(data.split(',')[1], 'base64'));
  const padded = path.join(work, name + '.padded.png');
  execFileSync('convert', [nativePng, '-background', 'black', '-gravity', 'center', '-extent', '640x480', padded]);
  const compared = spawnSync('compare', ['-metric', 'AE', padded, shown, 'null:'], { encoding: 'utf8' });
  return check(compared.stderr.trim() === '0', `canvas differs from the native dump (${compared.stderr.trim()} pixels)`);
}

async function compareEnd(page, name, expected) {
  const status = await ended(page);
  check(status === expected.status, `exit status ${status}, native ${expected.status}`);
  const dump = await page.textContent('#screen-dump');
  if (!check(dump === expected.screen, 'screen dump differs from the native one')) {
    console.log('--- page\n' + dump + '--- native\n' + expected.screen);
  }
  await samePicture(page, name, expected.canvas);
}

// A scenario's keys and its --steps (none: null).
function scenario(name) {
  const args = path.join(scenarios, name + '.args');
  const steps = fs.existsSync(args) ? fs.readFileSync(args, 'utf8').match(/--steps (\d+)/) : null;
  return { keys: fs.readFileSync(path.join(scenarios, name + '.keys'), 'utf8'), steps: steps ? Number(steps[1]) : null };
}

// The URL form: the keys typed as the headless mode types them.
const toneHz = 1193182 / 1492;
const toneSeconds = 294912 / 1193182;
for (const name of ['table9', 'plot9_zoom_in', 'edit_drawing', 'edit_session', 'fault']) {
  current = 'url ' + name;
  const { keys, steps } = scenario(name);
  const expected = nativeRun(name, keys, steps);
  const page = await newPage(`?keys=${encodeURIComponent(keys)}` + (steps === null ? '' : `&steps=${steps}`));
  await compareEnd(page, name, expected);
  // Every zoom key of the run beeps, and the space bar that ends it: the
  // tones queue back to back and the program ends only after the last.
  if (name === 'plot9_zoom_in') {
    const log = await page.evaluate(() => ({ tones: orbitsPage.toneLog, end: performance.now() }));
    const tones = log.tones.filter((t) => t.hz !== undefined);
    const zooms = [...keys.replace(/\{[^}]*\}/g, '')].filter((c) => c === ',' || c === '.').length;
    check(tones.length === zooms + 1, `${tones.length} tones, expected ${zooms + 1}`);
    check(tones.every((t) => t.hz === toneHz && t.seconds === toneSeconds), 'a tone of another pitch or length');
    check(tones.every((t, i) => i === 0 || t.start === Math.max(t.queued, tones[i - 1].end)), 'tones not back to back');
    check(tones.length > 0 && tones[0].queued < tones[tones.length - 1].start, 'tones not queued ahead');
    check(tones.length > 0 && log.end >= tones[tones.length - 1].end, 'the program ended before its last tone');
  }
  await page.close();
}

// A script with a bad word is refused before the start, as headless.
{
  current = 'bad script';
  const script = path.join(work, 'bad.keys');
  fs.writeFileSync(script, '9\n{nonsense}\n');
  const run = spawnSync(native, ['--frontend=headless', '--script', script], { encoding: 'utf8' });
  const page = await newPage(`?keys=${encodeURIComponent('9\n{nonsense}\n')}`);
  check(await ended(page) === run.status && run.status !== 0, `not refused with the native status ${run.status}`);
  check((await page.textContent('#messages')).includes('{nonsense}'), 'the refusal does not name the bad word');
  await page.close();
}

// The animation, asked for in the address, comes as a download with the
// native program's frames: as many, the same delays, the same pictures (its
// encoder is the page's own, so the bytes may differ from giflib's).
{
  current = 'animation download';
  const { keys, steps } = scenario('plot9');
  const gif = path.join(work, 'native.gif');
  const expected = nativeRun('gif', keys, steps, ['--animate', gif, '--animate-every', '20']);
  const page = await newPage(`?keys=${encodeURIComponent(keys)}&steps=${steps}&gif=1&animate-every=20`);
  await compareEnd(page, 'gif', expected);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click('#gif-file')]);
  const saved = path.join(work, 'page.gif');
  await download.saveAs(saved);
  const frames = (file) => execFileSync('identify', ['-format', '%T %w %h %X %Y\n', file], { encoding: 'utf8' });
  check(frames(saved) === frames(gif), 'the frames differ from the native animation\'s');
  for (const [file, name] of [[gif, 'native'], [saved, 'page']])
    execFileSync('convert', [file, '-coalesce', path.join(work, `${name}-frame-%d.png`)]);
  const count = frames(gif).trim().split('\n').length;
  for (let i = 0; i < count; i++) {
    const compared = spawnSync('compare', ['-metric', 'AE', path.join(work, `native-frame-${i}.png`),
      path.join(work, `page-frame-${i}.png`), 'null:'], { encoding: 'utf8' });
    check(compared.stderr.trim() === '0', `frame ${i} differs from the native one (${compared.stderr.trim()} pixels)`);
  }
  await page.close();
}

// Ctrl+F9 during the run turns the picture to the contrast palette and back:
// the axes' blue, the screen's dark one, becomes the contrast blue.
{
  current = 'contrast palette';
  const { keys } = scenario('plot9');
  const page = await newPage(`?keys=${encodeURIComponent(keys)}&speed=20`);
  const shows = (rgb) => page.waitForFunction((rgb) => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const at = 4 * (239 * 640 + 100);  // on the x axis
    return pixels[at] === rgb[0] && pixels[at + 1] === rgb[1] && pixels[at + 2] === rgb[2];
  }, rgb, { timeout: deadline }).then(() => true, () => false);
  check(await shows([0x00, 0x00, 0xAA]), 'the plot never showed its axes in the screen\'s blue');
  await page.keyboard.press('Control+F9');
  check(await shows([0x00, 0x77, 0xBB]), 'Ctrl+F9 did not show the contrast blue');
  await page.keyboard.press('Control+F9');
  check(await shows([0x00, 0x00, 0xAA]), 'a second Ctrl+F9 did not bring the screen\'s blue back');
  await page.close();
}

// The CSV export, asked for in the address, comes as two downloads equal to
// the native program's files.
{
  current = 'csv downloads';
  const { keys, steps } = scenario('table9');
  const csv = path.join(work, 'native.csv');
  const expected = nativeRun('csv', keys, steps, ['--csv', csv, '--csv-every', '7']);
  const page = await newPage(`?keys=${encodeURIComponent(keys)}&steps=${steps}&csv=1&csv-every=7`);
  await compareEnd(page, 'csv', expected);
  for (const [button, file] of [['#csv-file', csv], ['#bodies-file', csv.replace(/\.csv$/, '.bodies.csv')]]) {
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click(button)]);
    const saved = path.join(work, 'page-' + path.basename(file));
    await download.saveAs(saved);
    check(fs.readFileSync(saved).equals(fs.readFileSync(file)), `${button}: the download differs from the native file`);
  }
  // The screenshot button saves the picture as it stands.
  const [shot] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click('#screenshot')]);
  const shotFile = path.join(work, 'screenshot.png');
  await shot.saveAs(shotFile);
  const padded = path.join(work, 'csv.padded.png');
  const compared = spawnSync('compare', ['-metric', 'AE', padded, shotFile, 'null:'], { encoding: 'utf8' });
  check(compared.stderr.trim() === '0', `the screenshot differs from the native dump (${compared.stderr.trim()})`);
  await page.close();
}

// Does `action`, which starts the program again (stopping it first when it
// runs), and waits for the new start.
async function restarted(page, action) {
  const before = await page.evaluate(() => orbitsPage.startedAt);
  await action();
  await page.waitForFunction((b) => orbitsPage.startedAt !== b, before, { timeout: deadline });
}

// Start again, once the program has ended: the same run from its start, with
// the CSV asked for meanwhile in the box, which changes the address without
// a reload (the page's state stays) and leaves the ended session on show.
{
  current = 'start again';
  const { keys, steps } = scenario('table9');
  const expected = nativeRun('again', keys, steps);
  const csv = path.join(work, 'again.csv');
  const withCsv = nativeRun('again-csv', keys, steps, ['--csv', csv]);
  const page = await newPage(`?keys=${encodeURIComponent(keys)}&steps=${steps}`);
  await compareEnd(page, 'again', expected);
  await page.evaluate(() => { window.sameDocument = true; });
  await page.check('#csv');
  check(await page.evaluate(() => window.sameDocument && new URLSearchParams(location.search).get('csv') === '1'),
    'the CSV box reloaded the page or left the address as it was');
  check(await page.textContent('#screen-dump') === expected.screen, 'the CSV box changed the ended session');
  await restarted(page, () => page.click('#again'));
  await compareEnd(page, 'again-csv', withCsv);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click('#csv-file')]);
  const saved = path.join(work, 'again-page.csv');
  await download.saveAs(saved);
  check(fs.readFileSync(saved).equals(fs.readFileSync(csv)), 'the CSV of the second start differs from the native file');
  check(await page.evaluate(() => window.sameDocument), 'start again reloaded the page');
  await page.close();
}

// Waits until the row of the line being typed passes `test`.
function typedLineIs(page, test, arg) {
  return page.waitForFunction(test, arg, { timeout: deadline });
}

// Waits until the program asks for a line (its row ends with "?"), types
// it, waits for its echo, then Enter, and waits until the line is taken.
async function answer(page, line) {
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  await page.keyboard.type(line);
  await typedLineIs(page, (l) => orbitsPage.typedLine().endsWith(l), line);
  await page.keyboard.press('Enter');
  await typedLineIs(page, (l) => !orbitsPage.typedLine().endsWith(l), line);
}

// The first session of docs/user-guide.md typed with real key events; the
// headless keys wait through the planet move as the typist does.
const firstSession = ['3', '1', '1', '1', '4', '90', '0', '1', '4', '2,-1.6,149.6,-29.8,0.2', '0'];
const firstSessionKeys = firstSession.map((l, i) => (i === 6 ? '{wait 100}' : '') + l + '\n').join('');
{
  current = 'typed session';
  const lines = firstSession;
  const expected = nativeRun('typed', firstSessionKeys, 100);
  const page = await newPage('?steps=100');
  // The page's own space points to the help in English: the title, the
  // status row, and a hint beside the picture while the first question is
  // asked (the screen dump and the picture, compared below, never hold it).
  check((await page.title()).includes('F1: help in English'), 'the title does not name the help in English');
  check((await page.textContent('#bar')).includes('F1: help in English'), 'the status row does not name the help in English');
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  await page.waitForSelector('#hint:not([hidden])', { timeout: deadline }).catch(() => {});
  const hint = await page.evaluate(() => document.getElementById('hint')?.textContent ?? '');
  check(await page.isVisible('#hint') && hint.includes('F1: help in English'), `no hint at the first question: "${hint}"`);
  await answer(page, lines[0]);
  await page.waitForSelector('#hint', { state: 'hidden', timeout: deadline }).catch(() => {});
  check(!(await page.isVisible('#hint')), 'the hint stays after the first question');
  for (const line of lines.slice(1)) await answer(page, line);
  check((await page.textContent('#messages')) === '', 'the hint or a note went to the message area');
  await compareEnd(page, 'typed', expected);
  await page.close();
}

// A phone: the picture above the key pad in portrait, beside it in
// landscape, never wider than the screen; the first session answered with
// the pad alone ends as the native one.  A desktop screen: the picture as
// tall as the space beside the bar lets it be, no pad; Tab goes along the
// bar's buttons, the picture saying it takes the keys.
{
  current = 'phone';
  const phone = (width, height) => ({ viewport: { width, height }, hasTouch: true, isMobile: true });
  const boxes = (page) => page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const padKeys = [...document.querySelectorAll('#pad button')].map((b) => b.getBoundingClientRect());
    return { wide: document.documentElement.scrollWidth, width: innerWidth, screen: box('screen'), pad: box('pad'),
      tall: document.documentElement.scrollHeight, height: innerHeight,
      smallest: Math.min(...padKeys.map((b) => Math.min(b.width, b.height))), scale: document.getElementById('screen').dataset.scale };
  });
  const landscape = await newPage('', phone(844, 390));
  await typedLineIs(landscape, () => /\?$/.test(orbitsPage.typedLine()));
  const side = await boxes(landscape);
  check(side.wide <= side.width && side.screen.right <= side.pad.left && side.smallest >= 44,
    `844 x 390: not the picture beside the pad: ${JSON.stringify(side)}`);
  await landscape.close();
  const expected = nativeRun('pad', firstSessionKeys, 100);
  const page = await newPage('?steps=100', phone(390, 844));
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  const up = await boxes(page);
  console.log(`390 x 844: the picture ${up.screen.width} x ${up.screen.height} px (factor ${up.scale}), the smallest pad key ${up.smallest} px`);
  check(up.wide <= up.width, `390 x 844: ${up.wide} px wide, scrolled sideways`);
  check(up.tall <= up.height, `390 x 844: ${up.tall} px tall, scrolled down`);
  check(up.screen.width >= 350 && up.screen.bottom <= up.pad.top && up.smallest >= 44,
    `390 x 844: not the picture above the pad: ${JSON.stringify(up)}`);
  for (const line of firstSession) {
    await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
    for (const c of line) await page.tap(`#pad button[data-key="${c}"]`);
    await typedLineIs(page, (l) => orbitsPage.typedLine().endsWith(l), line);
    await page.tap('#pad button[data-key="Enter"]');
    await typedLineIs(page, (l) => !orbitsPage.typedLine().endsWith(l), line);
  }
  await compareEnd(page, 'pad', expected);
  const after = await boxes(page);
  check(after.tall <= after.height && after.wide <= after.width,
    `390 x 844 after the session: ${after.wide} x ${after.tall} px, scrolled`);
  await page.close();

  current = 'desktop';
  const desktop = await newPage('?speed=500', { viewport: { width: 1366, height: 768 } });
  await typedLineIs(desktop, () => /\?$/.test(orbitsPage.typedLine()));
  const full = await boxes(desktop);
  console.log(`1366 x 768: the picture ${full.screen.width} x ${full.screen.height} px (factor ${full.scale})`);
  check(full.screen.height >= 640 && full.wide <= full.width && full.pad.height === 0, `1366 x 768: ${JSON.stringify(full)}`);
  const reached = [];
  for (let i = 0; i < 8; i++) {
    await desktop.keyboard.press('Tab');
    reached.push(await desktop.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  for (const id of ['screen', 'stop', 'screenshot', 'csv'])
    check(reached.includes(id), `Tab does not reach #${id}: ${reached.join(' ')}`);
  check((await desktop.getAttribute('#screen', 'aria-label')).includes('keys typed here go to the program'),
    'the picture does not say it takes the keys');
  check(await desktop.evaluate(() => orbitsPage.typedLine().endsWith('?')), 'Tab reached the program');
  const icon = await desktop.request.get(base + 'favicon.ico');
  check(icon.ok(), `favicon.ico: ${icon.status()}`);
  // The icons of the manifest, at the sizes they say, the ones an install
  // prompt asks for among them.
  const manifest = await (await desktop.request.get(base + 'manifest.webmanifest')).json();
  for (const wanted of ['192x192', '512x512'])
    check(manifest.icons.some((i) => i.sizes === wanted), `the manifest has no ${wanted} icon`);
  for (const { src, sizes } of manifest.icons) {
    const png = await (await desktop.request.get(base + src)).body();
    const size = png.length > 24 ? `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` : 'none';
    check(png.subarray(1, 4).toString() === 'PNG' && size === sizes, `${src}: ${size}, not the ${sizes} the manifest says`);
  }
  await desktop.close();
}

// Start again during a session: the program stops and starts anew, and the
// next session ends as the native one.
{
  current = 'start again while running';
  const table9 = scenario('table9');
  const expected = nativeRun('again-running', table9.keys, table9.steps);
  const page = await newPage(`?steps=${table9.steps}`);
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  const first = await page.evaluate(() => orbitsPage.typedLine());
  await answer(page, '9');
  await page.click('#again');
  await typedLineIs(page, (p) => orbitsPage.typedLine() === p, first);
  for (const line of table9.keys.trimEnd().split('\n')) await answer(page, line);
  await compareEnd(page, 'again-running', expected);
  await page.close();
}

// For a screen reader: the screen as text, each question and each line
// typed to it said once in a polite live region; axe finds nothing serious
// on the page, with the pad or without.
{
  current = 'screen reader';
  const expected = nativeRun('mirror', '9\n', null);
  const page = await newPage('?speed=500');
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  const first = (await page.evaluate(() => orbitsPage.typedLine())).trim();
  const said = () => page.textContent('#spoken');
  await page.waitForFunction((q) => document.getElementById('spoken').textContent.endsWith(q), first, { timeout: deadline })
    .catch(() => {});
  const rows = expected.screen.split('\n').map((r) => r.trim());
  const firstSaid = rows.slice(1, rows.indexOf(first + ' 9') + 1).join(' ').replace(/ 9$/, '');
  check(await said() === firstSaid, `the first question is not said: "${await said()}", not "${firstSaid}"`);
  check(await page.getAttribute('#spoken', 'aria-live') === 'polite', 'not a polite live region');
  await answer(page, '9');
  const next = (await page.evaluate(() => orbitsPage.typedLine())).trim();
  await page.waitForFunction(() => document.getElementById('spoken').textContent.startsWith('9 \u2014 '), null, { timeout: deadline })
    .catch(() => {});
  const nextSaid = rows.slice(rows.indexOf(first + ' 9') + 1, rows.lastIndexOf(next) + 1).filter(Boolean).join(' ');
  check(await said() === `9 \u2014 ${nextSaid}`, `the typed line and the next question are not said: "${await said()}"`);
  await page.waitForFunction((t) => document.getElementById('mirror').textContent === t, expected.screen, { timeout: deadline })
    .catch(() => check(false, 'the text mirror is not the screen'));
  await page.close();
  const axe = path.join(path.dirname(new URL(import.meta.url).pathname), '../../web/node_modules/axe-core/axe.min.js');
  for (const [query, options] of [['?speed=500', undefined],
    ['?speed=500&pad=1', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }]]) {
    const checked = await newPage(query, options);
    await typedLineIs(checked, () => /\?$/.test(orbitsPage.typedLine()));
    await checked.addScriptTag({ path: axe });
    const found = await checked.evaluate(async () => (await axe.run()).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    check(found.length === 0, `axe (${query}): ${found.join('; ')}`);
    await checked.close();
  }
}

// Sessions: opened keys go into the address and run from the start as the
// native program runs them; they save as they were opened, the link holds
// them; an example session runs as its keys do natively.
{
  current = 'sessions';
  const table9 = scenario('table9');
  const expected = nativeRun('opened', table9.keys, table9.steps);
  const page = await newPage(`?steps=${table9.steps}`);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  await page.click('#save-keys');
  check((await page.textContent('#messages')).includes('no keys to save'), 'a typed session gives keys to save');
  const file = path.join(work, 'opened.keys');
  fs.writeFileSync(file, table9.keys);
  await restarted(page, () => page.setInputFiles('#keys-file', file));
  await compareEnd(page, 'opened', expected);
  check(new URL(page.url()).searchParams.get('keys') === table9.keys, 'the opened keys are not in the address');
  const [saved] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click('#save-keys')]);
  const savedFile = path.join(work, 'saved.keys');
  await saved.saveAs(savedFile);
  check(fs.readFileSync(savedFile, 'utf8') === table9.keys, 'the saved keys are not the opened ones');
  await page.click('#link');
  await page.waitForFunction(() => document.getElementById('messages').textContent.includes('link'), null, { timeout: deadline });
  const link = await page.evaluate(() => navigator.clipboard.readText());
  check(link === page.url(), `the copied link is not the session's: ${link}`);
  await page.close();

  const example = nativeRun('example', firstSessionKeys, 100);
  const shown = await newPage('?steps=100');
  await typedLineIs(shown, () => /\?$/.test(orbitsPage.typedLine()));
  await restarted(shown, () => shown.selectOption('#example', 'first'));
  await compareEnd(shown, 'example', example);
  await shown.close();
}

// A session typed by keys, with a zoom and a pause in its run: "save keys"
// gives the keys as the program took them, which the native program plays to
// the page's own screen dump and picture, and the "link" address, opened in
// a new page, replays to them too.
{
  current = 'typed session kept';
  const page = await newPage('?steps=1000');
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  for (const line of firstSession) await answer(page, line);
  await page.keyboard.press(',');
  await page.keyboard.press('Pause');
  await page.keyboard.press('Pause');
  await page.keyboard.press('.');
  await ended(page);
  const [saved] = await Promise.all([page.waitForEvent('download', { timeout: deadline }), page.click('#save-keys')]);
  const savedFile = path.join(work, 'typed-saved.keys');
  await saved.saveAs(savedFile);
  const keys = fs.readFileSync(savedFile, 'utf8');
  check(keys.startsWith(firstSession.slice(0, 6).join('\n') + '\n{wait ') && keys.endsWith(' \n'),
    `the saved keys are not the session's: ${JSON.stringify(keys)}`);
  check(keys.includes(',') && keys.includes('.'), `the zooms are not in the saved keys: ${JSON.stringify(keys)}`);
  const expected = nativeRun('typed-saved', keys, null);
  await compareEnd(page, 'typed-saved', expected);
  await page.click('#link');
  await page.waitForFunction(() => document.getElementById('messages').textContent.includes('link'), null, { timeout: deadline });
  const link = await page.evaluate(() => navigator.clipboard.readText());
  check(new URL(link).searchParams.get('keys') === keys, `the link does not hold the session's keys: ${link}`);
  await page.close();
  const linked = await browser.newPage({ viewport: { width: 1300, height: 1000 } });
  linked.on('pageerror', (error) => check(false, 'page error: ' + error.message));
  await linked.goto(link);
  await compareEnd(linked, 'typed-linked', expected);
  await linked.close();
}

// Cyrillic letters from a Russian keyboard, as the browser gets them (what
// keyboard.type cannot make): at the first question they show as the native
// program shows them, Backspace takes them away one by one, and the session
// then ends as the native one.  The letters come from both Cyrillic blocks
// of the code page, and Ё, ё after them.
{
  current = 'cyrillic keys';
  const letters = [
    { text: 'Д', code: 'KeyL', vk: 76, shift: true },
    { text: 'Я', code: 'KeyZ', vk: 90, shift: true },
    { text: 'ж', code: 'Semicolon', vk: 186 },
    { text: 'я', code: 'KeyZ', vk: 90 },
    { text: 'Ё', code: 'Backquote', vk: 192, shift: true },
    { text: 'ё', code: 'Backquote', vk: 192 },
  ];
  const typed = letters.map((l) => l.text).join('');
  const shown = nativeRun('cyrillic-shown', typed, null);
  const table9 = scenario('table9');
  const expected = nativeRun('cyrillic', typed + '{bs}'.repeat(letters.length) + table9.keys, table9.steps);
  const page = await newPage(`?steps=${table9.steps}`);
  await typedLineIs(page, () => /\?$/.test(orbitsPage.typedLine()));
  const prompt = await page.evaluate(() => orbitsPage.typedLine());
  const cdp = await page.context().newCDPSession(page);
  for (const { text, code, vk, shift } of letters) {
    const key = { key: text, code, windowsVirtualKeyCode: vk, modifiers: shift ? 8 : 0 };
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, unmodifiedText: text, ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }
  await typedLineIs(page, (t) => orbitsPage.typedLine().endsWith(t), typed).catch(() => {});
  const line = await page.evaluate(() => orbitsPage.typedLine());
  check(shown.screen.split('\n').some((row) => row.trimEnd() === line.trimEnd()) && line.endsWith(typed),
    `the typed row "${line}" is not the native one`);
  await samePicture(page, 'cyrillic-shown', shown.canvas);
  for (let i = 0; i < letters.length; i++) await page.keyboard.press('Backspace');
  await typedLineIs(page, (p) => orbitsPage.typedLine() === p, prompt).catch(() => {});
  check(await page.evaluate(() => orbitsPage.typedLine()) === prompt, 'Backspace does not take the letters away');
  for (const answerLine of table9.keys.trimEnd().split('\n')) await answer(page, answerLine);
  await compareEnd(page, 'cyrillic', expected);
  await page.close();
}

// F1 shows the key list over the picture, the next key only closes it;
// Pause holds the program, the next key only lets it go; Ctrl+C stops it.
{
  current = 'page keys';
  const table9 = scenario('table9');
  const expectedTable = nativeRun('names', table9.keys, table9.steps);
  const page = await newPage('?speed=250');
  await page.waitForFunction(() => /\?$/.test(orbitsPage.typedLine()), null, { timeout: deadline });
  const status = () => page.textContent('#status');
  check(await status() === 'pace: 250 steps/s', `the address's pace is not shown: ${await status()}`);
  await page.keyboard.press('Control+F11');
  check(await status() === 'pace: 200 steps/s', `Ctrl+F11 does not go to the next pace down: ${await status()}`);
  await page.keyboard.press('Control+F12');
  check(await status() === 'pace: 500 steps/s', `Ctrl+F12 does not go to the next pace up: ${await status()}`);
  await page.keyboard.press('Control+F10');
  check(await status() === 'pace: 250 steps/s', `Ctrl+F10 does not bring the address's pace back: ${await status()}`);
  const prompt = await page.evaluate(() => orbitsPage.typedLine());
  await page.keyboard.press('F1');
  check(await page.isVisible('#help'), 'F1 shows no key list');
  // The help's box: the question on the screen in English, the bodies with
  // their samples, the page's own keys as --help words them.
  const rows = (await page.textContent('#help pre')).split('\n').slice(0, -1);
  check(rows.length > 20 && rows.every((r) => r.length === rows[0].length) && rows[0].startsWith('╔') && rows.at(-1).startsWith('╚'),
    'the help is not one framed box of rows');
  const inside = rows.slice(1, -1).map((r) => r.slice(2, -2).trimEnd());
  const asked = inside.findIndex((r) => r === `"${prompt.replace(/\?$/, '').trim()}"`);
  check(asked > 0 && /^ +[ -~]+$/.test(inside[asked + 1]), 'the help does not give the question on the screen in English');
  const names = [...expectedTable.screen.matchAll(/^(\S+) +-?\d/gm)].map((m) => m[1]);
  check(names.length > 0 && names.every((n) => inside.some((r) => r.includes(` ${n} `))), 'the bodies are not the ones the table run names');
  check(await page.$$eval('#help .swatch', (s) => s.length) === 10, 'not ten colour samples');
  const keysAt = inside.indexOf('Keys of the page (never passed to the program):');
  check(keysAt > 0, "no heading of the page's keys");
  const listed = inside.slice(keysAt).join(' ').replace(/\s+/g, ' ');
  for (const own of ['Pause hold the program', 'Ctrl+F11 / Ctrl+F12', 'Ctrl+F10 back to the default pace', 'F11 or Alt+Enter full screen', 'Ctrl+Break stop the program at once, without a message; the Stop button too', 'F1 again closes it'])
    check(listed.includes(own), `the page's keys lack "${own}"`);
  for (const other of [' F12 ', 'Ctrl+Z', 'Ctrl+S', '(window)', '(terminal)', 'next page'])
    check(!listed.includes(other), `the page's keys list "${other}", not a key of the page`);
  check(inside.at(-1) === 'F1, a click or any other key closes; the program goes on meanwhile.', `the last row does not say F1 closes: ${inside.at(-1)}`);
  const usage = execFileSync(native, ['--help'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  const keyWords = inside.slice(inside.indexOf('Keys the program reads:')).filter((r) => r.startsWith('  ')).flatMap((r) => r.slice(2, 28).trim().split(/ +/)).filter(Boolean);
  check(keyWords.length > 0 && keyWords.every((w) => usage.includes(w)), 'the help lists keys --help does not');
  await page.keyboard.press('F1');
  check(!(await page.isVisible('#help')), 'F1 again does not close the key list');
  await page.keyboard.press('F1');
  check(await page.isVisible('#help'), 'F1 does not open the key list again');
  await page.keyboard.type('7');
  check(!(await page.isVisible('#help')), 'a key does not close the key list');
  await page.keyboard.press('Pause');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('paused'), null, { timeout: deadline });
  await page.keyboard.type('8');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('pace: '), null, { timeout: deadline });
  check(await page.evaluate(() => orbitsPage.typedLine()) === prompt, 'a key that closed the list or ended the pause reached the program');
  await page.keyboard.type('9');
  await page.waitForFunction((p) => orbitsPage.typedLine() === p + ' 9' || orbitsPage.typedLine() === p + '9', prompt, { timeout: deadline });
  // Ctrl+C is the browser's copy; the Stop button stops.
  await page.keyboard.press('Control+c');
  await page.keyboard.type('1');
  await page.waitForFunction((p) => orbitsPage.typedLine().replace(/ /g, '') === p.replace(/ /g, '') + '91', prompt, { timeout: deadline })
    .catch(() => check(false, 'Ctrl+C ended the program, or a key after it was lost'));
  await page.click('#stop');
  check(await ended(page) === 0, 'the Stop button: not ended with status 0');
  await page.close();
}

// A paste far longer than the key buffer during a plot run: the buffer keeps
// the first keys and drops the rest, with one note in the message area for
// the burst, so that the space bar typed once the kept keys are taken ends
// the run soon.  A second burst, after the first was taken, has a note of its
// own.  Every zoom key beeps for about a quarter of a second, queued behind
// the tones before it: the space bar is taken within one tone's time (bound:
// 2 s), and the program ends after its last tone, the 65 tones of the kept
// keys and of the space bar about 16 s after the first paste (bound: 25 s).
{
  current = 'key buffer';
  const page = await newPage('?speed=1000');
  for (const line of ['9', '1', '0']) await answer(page, line);
  const paste = (key, n) => page.evaluate(([key, n]) => {
    for (let i = 0; i < n; i++) dispatchEvent(new KeyboardEvent('keydown', { key, code: key === ',' ? 'Comma' : 'Period' }));
    return performance.now();
  }, [key, n]);
  const tones = () => page.evaluate(() => orbitsPage.toneLog.filter((t) => t.hz !== undefined));
  const tonesReach = (n) => page.waitForFunction((n) => orbitsPage.toneLog.filter((t) => t.hz !== undefined).length >= n,
    n, { timeout: deadline }).catch(() => {});
  const notes = () => page.$$eval('#messages .note', (lines) => lines.map((l) => l.textContent.trim()));
  const note = 'keys dropped: typed faster than the program takes them (it keeps 32)';
  const firstAt = await paste(',', 1000);
  await tonesReach(32);
  const taken = (await tones())[31];
  check(JSON.stringify(await notes()) === JSON.stringify([note]), `not one note of the dropped keys: ${JSON.stringify(await notes())}`);
  const secondAt = await paste('.', 40);
  await tonesReach(64);
  check(JSON.stringify(await notes()) === JSON.stringify([note, note]), `the second burst has no note of its own: ${JSON.stringify(await notes())}`);
  const spaceAt = await page.evaluate(() => performance.now());
  await page.keyboard.press('Space');
  const status = await ended(page);
  const log = await tones();
  check(status === 0, `exit status ${status}, not 0`);
  check(log.length === 65, `${log.length} tones: not 32 kept keys of each burst and the space bar`);
  const endAt = await page.evaluate(() => orbitsPage.endedAt);
  const seconds = (endAt - firstAt) / 1000;
  const spaceTaken = log.length > 64 ? (log[64].queued - spaceAt) / 1000 : NaN;
  console.log(`key buffer: of 1000 keys pasted the 32 kept were taken within ${((taken.queued - firstAt) / 1000).toFixed(2)} s;` +
    ` the second paste ${((secondAt - firstAt) / 1000).toFixed(2)} s after the first; the space bar typed after it was taken in` +
    ` ${spaceTaken.toFixed(2)} s; the program ended ${seconds.toFixed(2)} s after the first paste`);
  check(spaceTaken < 2, `the space bar was taken ${spaceTaken} s after it was typed, not within 2 s`);
  check(seconds < 25, `the program ended ${seconds.toFixed(1)} s after the first paste, not within 25 s`);
  await page.close();
}

// Keys of the address that end while the program goes on are told in the
// message area in the native program's words: during a run without steps=,
// and during a planet move (which goes on to its end, steps= or not).
for (const { name, keys, steps, ends } of [
  { name: 'run', keys: '9\n0\n0\n', steps: null, ends: false },
  { name: 'planet move', keys: '3\n0\n1\n1\n4\n90\n', steps: 5, ends: true },
]) {
  current = 'keys ended: ' + name;
  const script = path.join(work, 'ended.keys');
  fs.writeFileSync(script, keys);
  const limit = steps === null ? [] : ['--steps', String(steps)];
  const run = spawnSync(native, ['--frontend=headless', '--script', script, '--speed', '1000', ...limit],
    { encoding: 'utf8', timeout: ends ? 120000 : 3000 });
  const note = run.stderr.split('\n').find((l) => l.includes('keys have ended'));
  check(note !== undefined, 'the native program gives no note');
  const page = await newPage(`?keys=${encodeURIComponent(keys)}` + (steps === null ? '' : `&steps=${steps}`));
  await page.waitForFunction(() => document.querySelector('#messages .note'), null, { timeout: deadline }).catch(() => {});
  const notes = await page.$$eval('#messages .note', (lines) => lines.map((l) => l.textContent.trim()));
  // In the native words, with the page's stop key.
  check(notes.length === 1 && 'orbits: ' + notes[0] === note.replace('Ctrl+C', 'Ctrl+Break'),
    `not the native note: ${JSON.stringify(notes)}`);
  if (ends) check(await ended(page) === run.status, `exit status not the native ${run.status}`);
  else {
    // The run goes on: the Stop button ends it, as it does a typed session.
    await page.click('#stop');
    check(await ended(page) === 0, 'the Stop button did not end the session of the address');
  }
  await page.close();
}

// Counts beyond 32 bits are taken as on every build; beyond 63 refused.
for (const [steps, accepted] of [['2147483648', true], ['9223372036854775807', true], ['9223372036854775808', false]]) {
  current = 'steps=' + steps;
  const page = await newPage(`?keys=${encodeURIComponent('9\n0\n0\n')}&steps=${steps}`);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('pace: ') || / - ended \d+$/.test(document.title),
    null, { timeout: deadline });
  if (accepted) check((await page.textContent('#status')) === 'pace: unlimited', `refused: ${await page.textContent('#messages')}`);
  else check(await ended(page) === 2 && (await page.textContent('#messages')).includes(steps), 'not refused');
  await page.close();
}

// Offline: after one visit the site's files are kept, and the page opens
// and runs with the server gone.  A site changed meanwhile is taken at the
// next visit (its copies then replace the old ones).
{
  current = 'offline';
  const dir = path.join(work, 'site-offline');
  fs.cpSync(site, dir, { recursive: true });
  const served = await serveSite(dir);
  const context = await browser.newContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, 'page error: ' + error.message));
  const kept = () => page.evaluate(async (deadline) => {
    const none = new Promise((resolve) => setTimeout(resolve, deadline, 'no service worker'));
    if (await Promise.race([navigator.serviceWorker.ready, none]) === 'no service worker') return { names: [] };
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('orbits-')));
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  }, deadline / 2);
  await page.goto(served.base);
  const first = await kept();
  check(first.names.length === 1 && ['/orbits-simd128.wasm', '/orbits-simd128.js', '/page.js', '/'].every((f) => first.files.includes(f)),
    `the site is not kept: ${JSON.stringify(first)}`);
  // A new version: page.js marked, sw.js with another version.
  fs.appendFileSync(path.join(dir, 'page.js'), '\nwindow.siteVersion = 2;\n');
  const worker = path.join(dir, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '[^']*'/, "const version = 'test-2'"));
  await page.reload();
  check(await page.evaluate(() => window.siteVersion) === 2, 'the changed site is not taken while online');
  await page.waitForFunction(async () => JSON.stringify(await caches.keys()) === '["orbits-test-2"]', null, { timeout: deadline })
    .catch(() => check(false, 'the new version does not replace the old copies'));
  served.server.close();
  served.server.closeAllConnections();
  await context.setOffline(true);
  const { keys, steps } = scenario('table9');
  const expected = nativeRun('offline', keys, steps);
  await page.goto(served.base + `?keys=${encodeURIComponent(keys)}&steps=${steps}`);
  check(await page.evaluate(() => window.siteVersion) === 2, 'offline: not the new version');
  await compareEnd(page, 'offline', expected);
  await context.close();
}

// A broken site: the page says the program could not be loaded and why,
// and ends as a refused start does.
for (const { name, breakSite, why } of [
  // Chromium runs SIMD128: the page loads orbits-simd128.*.
  { name: 'the program missing', breakSite: (dir) => fs.rmSync(path.join(dir, 'orbits-simd128.js')), why: '404 Not Found for orbits-simd128.js' },
  { name: 'its code missing', breakSite: (dir) => fs.rmSync(path.join(dir, 'orbits-simd128.wasm')), why: '404 Not Found for orbits-simd128.wasm' },
  { name: 'its code cut short', why: 'is damaged or cut short',
    breakSite: (dir) => { const file = path.join(dir, 'orbits-simd128.wasm'); fs.truncateSync(file, Math.floor(fs.statSync(file).size / 2)); } },
]) {
  current = 'broken site: ' + name;
  const dir = path.join(work, 'site-' + name.replace(/\W+/g, '-'));
  fs.cpSync(site, dir, { recursive: true });
  breakSite(dir);
  const broken = await serveSite(dir);
  const page = await browser.newPage();
  await page.goto(broken.base);
  check(await ended(page).catch(() => null) === 2, 'not ended with status 2');
  const text = await page.textContent('#messages');
  check(text.startsWith('the program could not be loaded: ') && text.includes(why) && !text.includes('Abort'),
    `not said in plain words: ${text}`);
  check((await page.textContent('#status')) === 'the program could not be loaded', `the status says ${await page.textContent('#status')}`);
  await page.close();
  broken.server.close();
}

await browser.close();
server.close();
fs.rmSync(work, { recursive: true, force: true });
console.log(failures === 0 ? 'page tests: ok' : `page tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
