// The page's speed beside the native program's: a table run of nine planets,
// unpaced, in Chromium and headless.  Prints the figures; asserts nothing
// (speed is measured, never tested).
//   node speed.mjs NATIVE_ORBITS SITE_DIR [STEPS]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, serveSite } from './site.mjs';

const [native, site, stepsText] = process.argv.slice(2);
const steps = Number(stepsText || 300000);
const keys = '9\n0\n0\n';

const { server, base } = await serveSite(site);
const browser = await launchChromium();
const page = await browser.newPage();
await page.goto(`${base}?keys=${encodeURIComponent(keys)}&steps=${steps}`);
await page.waitForFunction(() => / - ended \d+$/.test(document.title), null, { timeout: 600000 });
// The run ends with a beep that the page's program waits for (the headless
// one, without a speaker, does not): the steps' time runs to that beep.
const [seconds, stepsSeconds] = await page.evaluate(() => {
  const { startedAt, endedAt, toneLog } = orbitsPage;
  const last = toneLog.filter((tone) => tone.queued !== undefined).at(-1);
  const closing = last && endedAt - last.end < 50 ? last.queued : endedAt;
  return [endedAt - startedAt, closing - startedAt].map((ms) => ms / 1000);
});
await browser.close();
server.close();

const script = path.join(os.tmpdir(), `orbits-speed-${process.pid}.keys`);
fs.writeFileSync(script, keys);
const start = process.hrtime.bigint();
spawnSync(native, ['--frontend=headless', '--script', script, '--steps', String(steps)], { stdio: 'ignore' });
const nativeSeconds = Number(process.hrtime.bigint() - start) / 1e9;
fs.rmSync(script);
const rate = (s) => Math.round(steps / s).toLocaleString('en-US');
console.log(`9-planet table run, ${steps} steps: Chromium ${rate(stepsSeconds)} steps/s to the closing beep ` +
  `(${rate(seconds)} to the end), native ${rate(nativeSeconds)} steps/s`);
