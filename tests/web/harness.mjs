// What the browser tests share: the page server (web/serve.py over build-web/site, as a
// player gets it), the system's Chromium driven by playwright-core, and a game opened in a
// page, with its console (the page echoes the game's output to the browser's console log) and
// real touches through the DevTools protocol.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = path.join(repo, 'build-web');
const require = createRequire(path.join(buildDir, 'npm', 'package.json'));
export const { chromium } = require('playwright-core');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const deadline = (ms, what) => new Promise((_, reject) =>
  setTimeout(() => reject(new Error(`timed out after ${ms / 1000} s: ${what}`)), ms));

// Starts web/serve.py on a free port; resolves to { url, close }.
export function serveSite(root = path.join(buildDir, 'site')) {
  const child = spawn('python3', [path.join(repo, 'web', 'serve.py'), '--root', root, '--port', '0', '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('exit', (code) => reject(new Error(`web/serve.py stopped (${code}): ${out}`)));
    child.stdout.on('data', (d) => {
      out += d.toString();
      const m = out.match(/on (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], close: () => child.kill('SIGTERM') });
    });
  });
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (scripts/web-setup installs Debian\'s; CHROMIUM=path overrides)');
}

export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      // Phones unlock sound with the first touch; the test's touches come through DevTools,
      // which the autoplay policy does not count as a gesture.
      '--autoplay-policy=no-user-gesture-required',
      // The machine has no network beyond the loopback: no background connections.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic',
      ...extraArgs,
    ],
  });
}

export class Checks {
  constructor() { this.failures = []; }
  check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) this.failures.push(what);
    return ok;
  }
}

// A page of the game in a browser context. Lines the page logs are kept and can be waited for.
export class GamePage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (process.env.WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
      for (const w of [...this.waiters]) {
        if (w.match(text)) { this.waiters.splice(this.waiters.indexOf(w), 1); w.resolve(text); }
      }
    });
    page.on('pageerror', (e) => this.lines.push(`page error: ${e.message}`));
  }

  static async open(context, url) {
    const game = new GamePage(context, await context.newPage());
    game.cdp = await context.newCDPSession(game.page);
    if (url) await game.load(url);
    return game;
  }

  // Navigates and waits for the game's first frame; resolves to the page's own line.
  async load(url, ms = 90000) {
    const first = this.nextLine(/^page: first frame/, ms, 'the first frame');
    await this.page.goto(url);
    return first;
  }

  nextLine(pattern, ms, what) {
    return Promise.race([
      new Promise((resolve) => this.waiters.push({ match: (t) => pattern.test(t), resolve })),
      deadline(ms, what),
    ]);
  }

  // The console, as a player opens it: backquote, a typed line, Enter, backquote. The game
  // reads keys once a frame: a pause after each toggle lets a frame see the console open (or
  // closed) before the next key arrives.
  // A null reply: the command says nothing when it works (set); a short wait stands in.
  async command(line, reply) {
    const answer = reply ? this.nextLine(reply, 15000, `console reply to '${line}'`) : sleep(300);
    await this.page.keyboard.press('Backquote');
    await sleep(100);
    await this.page.keyboard.type(line, { delay: 10 });
    await this.page.keyboard.press('Enter');
    const text = await answer;
    await this.page.keyboard.press('Backquote');
    await sleep(100);
    return text;
  }

  async scene() { return (await this.command('scene', /^scene /)).replace(/^scene /, ''); }

  async vector(pathName) {
    const text = await this.command(`get ${pathName}`, new RegExp(`^${pathName.replace(/[.#]/g, '\\$&')} = `));
    return text.replace(/^.*= \(/, '').replace(/\).*$/, '').split(',').map(Number);
  }

  // An interface element's centre in CSS pixels: overlay canvases place the transform at the
  // pivot, in the viewport's pixels from the bottom-left.
  async screenPoint(element) {
    const [x, y] = await this.vector(`${element}.position`);
    return this.toPage(x, y);
  }

  // Viewport pixels from the bottom-left (as the game prints them) to CSS pixels of the page.
  async toPage(x, y) {
    const m = await this.page.evaluate(() => ({
      ratio: window.devicePixelRatio, height: document.getElementById('canvas').height,
    }));
    return { x: x / m.ratio, y: (m.height - y) / m.ratio };
  }

  // The pause menu's items as the console's `menu` prints them: name -> centre in CSS pixels.
  async menuItems() {
    const done = this.nextLine(/^(menu closed|menu open)$/, 15000, 'the menu\'s state');
    const before = this.lines.length;
    await this.command('menu', /^menu (open|closed)$/);
    await done.catch(() => {});
    await sleep(300);
    const items = {};
    for (const line of this.lines.slice(before)) {
      const m = line.match(/^item (\S+) at ([\d.]+) ([\d.]+) size/);
      if (m) items[m[1]] = await this.toPage(Number(m[2]), Number(m[3]));
    }
    return items;
  }

  // Plays on from the pause menu: a tap on its RESUME.
  async resume() {
    const items = await this.menuItems();
    if (!items.Resume) throw new Error('no pause menu to play on from');
    await this.tap(items.Resume);
  }

  // The kept settings as the console's `settings` prints them: name -> value text.
  async settings() {
    const before = this.lines.length;
    await this.command('settings', /^settings kept in /);
    const kept = {};
    for (const line of this.lines.slice(before)) {
      const m = line.match(/^setting (\S+) = (.*)$/);
      if (m) kept[m[1]] = m[2];
    }
    return kept;
  }

  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(point, id = 1) {
    await this.touch('touchStart', [{ x: point.x, y: point.y, id }]);
    await sleep(100);
    await this.touch('touchEnd', []);
  }

  // Taps the title's button and waits for the game's scene.
  async startGame() {
    await sleep(500);
    await this.tap(await this.screenPoint('TitleButton'));
    let scene = '';
    for (let i = 0; i < 60 && scene !== 'Ingame'; ++i) {
      await sleep(500);
      scene = await this.scene();
    }
    return scene;
  }

  errors() { return this.lines.filter((l) => /^error|page error|Aborted|RuntimeError/.test(l)); }

  // Frames the page shows a second, counted by requestAnimationFrame over `ms`.
  framesPerSecond(ms = 3000) {
    return this.page.evaluate((span) => new Promise((resolve) => {
      let frames = 0; const t0 = performance.now();
      const tick = () => (++frames, performance.now() - t0 < span
        ? requestAnimationFrame(tick) : resolve(frames / ((performance.now() - t0) / 1000)));
      requestAnimationFrame(tick);
    }), ms);
  }
}
