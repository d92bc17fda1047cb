// The web build played in a browser as on a phone: a loopback server serves build-web/, and
// headless Chromium with a touch screen taps the title button, then holds the move stick and
// FIRE with two fingers at once. What the game did is read back through its console, whose
// output the page echoes to the browser's console log.
//
//   node tests/web/smoke.mjs [--screenshot FILE] [--seconds S]
// Needs build-web/ (scripts/web --build) and playwright-core (scripts/web-setup).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.join(repo, 'build-web');
const require = createRequire(path.join(buildDir, 'npm', 'package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const screenshotPath = option('--screenshot', '');
const holdSeconds = Number(option('--seconds', '2'));

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
function serve() {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(buildDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(buildDir + path.sep)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (scripts/web-setup installs Debian\'s; CHROMIUM=path overrides)');
}

const deadline = (ms, what) => new Promise((_, reject) =>
  setTimeout(() => reject(new Error(`timed out after ${ms / 1000} s: ${what}`)), ms));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: [
    // Phones unlock sound with the first touch; the test's touches come through DevTools,
    // which the autoplay policy does not count as a gesture.
    '--autoplay-policy=no-user-gesture-required',
    // The machine has no network beyond the loopback: no background connections.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic',
  ],
});

let exitCode = 1;
try {
  const context = await browser.newContext({
    viewport: { width: 960, height: 540 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (process.env.SMOKE_VERBOSE) console.log(`  page: ${text}`);
    for (const w of [...waiters]) if (w.match(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  const nextLine = (pattern, ms, what) => Promise.race([
    new Promise((resolve) => waiters.push({ match: (t) => pattern.test(t), resolve })),
    deadline(ms, what),
  ]);

  // The console, as a player opens it: backquote, a typed line, Enter, backquote.
  const consoleCommand = async (line, reply) => {
    // The game reads keys once a frame: a pause after each toggle lets a frame see the
    // console open (or closed) before the next key arrives.
    const answer = nextLine(reply, 10000, `console reply to '${line}'`);
    await page.keyboard.press('Backquote');
    await sleep(100);
    await page.keyboard.type(line, { delay: 10 });
    await page.keyboard.press('Enter');
    const text = await answer;
    await page.keyboard.press('Backquote');
    await sleep(100);
    return text;
  };
  const vec = (text) => text.replace(/^.*= \(/, '').replace(/\).*$/, '').split(',').map(Number);
  // An element's centre: overlay canvases place the transform at the pivot, in the
  // viewport's pixels from the bottom-left; the page is 16:9 with one CSS pixel per pixel.
  const screenPoint = async (element) => {
    const [x, y] = vec(await consoleCommand(`get ${element}.position`, new RegExp(`^${element}\\.position = `)));
    return { x, y: 540 - y };
  };

  const started = Date.now();
  const firstFrame = nextLine(/^page: first frame/, 60000, 'the first frame');
  await page.goto(url);
  const shown = await firstFrame;
  console.log(`${shown} (${Date.now() - started} ms from navigation)`);
  await sleep(500);
  check(/scene Title/.test(await consoleCommand('scene', /^scene /)), 'the page opens on the title');

  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

  const button = await screenPoint('TitleButton');
  await touch('touchStart', [{ x: button.x, y: button.y, id: 1 }]);
  await sleep(100);
  await touch('touchEnd', []);
  // The title waits a second behind its black cover before loading the game.
  let scene = '';
  for (let i = 0; i < 60 && !/Ingame/.test(scene); ++i) {
    await sleep(500);
    scene = await consoleCommand('scene', /^scene /);
  }
  check(/^scene Ingame$/.test(scene), `a real tap on the title button starts the game (${scene})`);

  const stick = await screenPoint('Canvas_UI/Joystick');
  const fire = await screenPoint('Canvas_UI/AttackButton');
  const position = async () => vec(await consoleCommand('get PlayerCharacter.position', /^PlayerCharacter\.position = /));
  const shots = async () => Number((await consoleCommand('spawns PlayerBullet', /^spawns PlayerBullet = /)).match(/= (\d+)/)[1]);
  const before = await position();
  const shotsBefore = await shots();

  // Two fingers at once: the stick pushed up (away from the camera) and FIRE held.
  const moveFinger = { id: 10, x: stick.x, y: stick.y };
  const fireFinger = { id: 11, x: fire.x, y: fire.y };
  await touch('touchStart', [moveFinger]);
  await touch('touchStart', [moveFinger, fireFinger]);
  for (let step = 1; step <= 10; ++step) {
    moveFinger.y = stick.y - 8 * step;
    await touch('touchMove', [moveFinger, fireFinger]);
    await sleep(30);
  }
  // Held until the game has seen enough of both (a loaded machine draws few frames a second).
  await sleep(holdSeconds * 1000);
  let after = await position(), shotsAfter = await shots();
  const distance = () => Math.hypot(after[0] - before[0], after[2] - before[2]);
  for (let i = 0; i < 30 && !(distance() > 0.5 && shotsAfter > shotsBefore); ++i) {
    await sleep(1000);
    after = await position();
    shotsAfter = await shots();
  }
  if (screenshotPath) await page.screenshot({ path: screenshotPath });
  await touch('touchEnd', [fireFinger]);
  await touch('touchEnd', []);
  const moved = distance();
  check(moved > 0.5, `the held stick moved the character ${moved.toFixed(2)} m`);
  check(shotsAfter > shotsBefore, `the held FIRE shot ${shotsAfter - shotsBefore} bullets at the same time`);
  check(/scene Ingame/.test(await consoleCommand('scene', /^scene /)), 'still in the game');

  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0; const t0 = performance.now();
    const tick = () => (++frames, performance.now() - t0 < 2000 ? requestAnimationFrame(tick) : resolve(frames / ((performance.now() - t0) / 1000)));
    requestAnimationFrame(tick);
  }));
  console.log(`page frames per second (headless, software WebGL): ${fps.toFixed(1)}`);
  const errors = lines.filter((l) => /^error|page error|Aborted|RuntimeError/.test(l));
  check(errors.length === 0, `no errors in the page's log${errors.length ? ': ' + errors.join(' | ') : ''}`);
  exitCode = failures.length === 0 ? 0 : 1;
} catch (e) {
  console.log(`FAIL ${e.message}`);
} finally {
  await browser.close();
  server.close();
}
console.log(exitCode === 0 ? 'web smoke test passed' : `web smoke test failed: ${failures.join('; ')}`);
process.exit(exitCode);
