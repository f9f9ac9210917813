// The page's speed beside the native program's: a table run of nine planets,
// unpaced, in Chromium and headless.  Prints the figures; asserts nothing
// (speed is measured, never tested).
//   node speed.mjs NATIVE_ORBITS SITE_DIR [STEPS]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [native, site, stepsText] = process.argv.slice(2);
const steps = Number(stepsText || 300000);
const here = path.dirname(new URL(import.meta.url).pathname);
const { chromium } = createRequire(import.meta.url)(path.join(here, '../../web/node_modules/playwright-core'));
const keys = '9\n0\n0\n';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const file = path.join(site, path.normalize(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html'));
  fs.readFile(file, (error, data) => {
    if (error) return response.writeHead(404).end();
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/?keys=${encodeURIComponent(keys)}&steps=${steps}`);
await page.waitForFunction(() => / - ended \d+$/.test(document.title), null, { timeout: 600000 });
const seconds = await page.evaluate(() => (orbitsPage.endedAt - orbitsPage.startedAt) / 1000);
await browser.close();
server.close();

const script = path.join(os.tmpdir(), `orbits-speed-${process.pid}.keys`);
fs.writeFileSync(script, keys);
const start = process.hrtime.bigint();
spawnSync(native, ['--frontend=headless', '--script', script, '--steps', String(steps)], { stdio: 'ignore' });
const nativeSeconds = Number(process.hrtime.bigint() - start) / 1e9;
fs.rmSync(script);
const rate = (s) => Math.round(steps / s).toLocaleString('en-US');
console.log(`9-planet table run, ${steps} steps: Chromium ${rate(seconds)} steps/s, native ${rate(nativeSeconds)} steps/s`);
