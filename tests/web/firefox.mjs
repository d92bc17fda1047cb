// The page in Firefox (Debian's firefox-esr), driven over WebDriver BiDi by puppeteer-core: it
// loads, reaches the title, and a click on the title's button starts the game. Headless
// Firefox has no WebGL 2 here, so it runs in a window: under Xvfb with no display
// (xvfb-run -a node tests/web/firefox.mjs). Touches through BiDi fail in this Firefox
// (synthesizeTouchAtPoint refuses them), so the mouse stands in for the finger.
//
//   node tests/web/firefox.mjs
// Needs build-web/site (scripts/web --build), firefox-esr and puppeteer-core (scripts/web-setup).
import { createRequire } from 'node:module';
import path from 'node:path';
import { buildDir, Checks, deadline, serveSite, sleep } from './harness.mjs';

const require = createRequire(path.join(buildDir, 'npm', 'package.json'));
const puppeteer = require('puppeteer-core');
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);

const server = await serveSite();
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: false,
  defaultViewport: { width: 960, height: 540 },
  extraPrefsFirefox: { 'media.autoplay.default': 0, 'browser.shell.checkDefaultBrowser': false },
});
try {
  const page = await browser.newPage();
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of [...waiters]) if (w.re.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  const nextLine = (re, ms, what) => Promise.race([new Promise((resolve) => waiters.push({ re, resolve })), deadline(ms, what)]);
  const command = async (line, reply) => {
    const answer = nextLine(reply, 15000, `console reply to '${line}'`);
    await page.keyboard.press('Backquote');
    await sleep(150);
    await page.keyboard.type(line, { delay: 10 });
    await page.keyboard.press('Enter');
    const text = await answer;
    await page.keyboard.press('Backquote');
    await sleep(150);
    return text;
  };

  const first = nextLine(/^page: first frame/, 90000, 'the first frame');
  await page.goto(server.url);
  console.log(await first);
  const webgl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  check(webgl2, 'Firefox offers WebGL 2');
  await sleep(1000);
  check(/scene Title/.test(await command('scene', /^scene /)), 'the page opens on the title');
  const [x, y] = (await command('get TitleButton.position', /^TitleButton\.position = /))
    .replace(/^.*= \(/, '').replace(/\).*$/, '').split(',').map(Number);
  const height = await page.evaluate(() => document.getElementById('canvas').height / devicePixelRatio);
  await page.mouse.click(x, height - y, { delay: 100 });
  let scene = '';
  for (let i = 0; i < 40 && !/Ingame/.test(scene); ++i) {
    await sleep(500);
    scene = await command('scene', /^scene /);
  }
  check(/Ingame/.test(scene), `a click on the title button starts the game (${scene})`);
  const errors = lines.filter((l) => /^error|Aborted|RuntimeError/.test(l));
  check(errors.length === 0, `no errors in the page's log ${errors.join(' | ')}`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
}
console.log(checks.failures.length === 0 ? 'web Firefox test passed' : `web Firefox test failed: ${checks.failures.join('; ')}`);
process.exit(checks.failures.length === 0 ? 0 : 1);
