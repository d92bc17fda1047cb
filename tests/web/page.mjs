// The page as a phone player meets it, in headless Chromium, each case in a fresh browser
// context and driven by touches: the pause menu sets the game up and its settings survive a
// reload (then left-handed play), the device's pixels reach the game, the shield bubble is
// drawn and felt, the loading bar counts every file, a second visit plays with the network
// cut and a new build replaces the old, a hidden or paused page suspends its sound, a lost
// GPU context says so and comes back cleanly, a phone turned upright and back waits on the
// pause screen, ?--render-scale is obeyed, ?--autopilot=KIND plays, and a bad address shows
// the failure screen with the reason.
//
//   node tests/web/page.mjs [--only NAME[,NAME...]]
// Needs build-web/site (scripts/web --build) and playwright-core (scripts/web-setup).
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { buildDir, Checks, GamePage, launchChromium, serveSite, sleep } from './harness.mjs';

const args = process.argv.slice(2);
const only = args.includes('--only') ? args[args.indexOf('--only') + 1].split(',') : null;
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);
const phone = { viewport: { width: 851, height: 393 }, deviceScaleFactor: 2.75, hasTouch: true, isMobile: true };

// Counts, in the page, what the game asks of WebGL and of the phone: the viewport in force at
// each instanced mesh draw (the world's pixels, drawn scaled or not), and every buzz.
function instrument() {
  window.__seen = { world: [0, 0], vibrations: [], statuses: [] };
  const viewport = WebGL2RenderingContext.prototype.viewport;
  const draw = WebGL2RenderingContext.prototype.drawElementsInstanced;
  let current = [0, 0];
  WebGL2RenderingContext.prototype.viewport = function(x, y, w, h) {
    current = [w, h];
    return viewport.call(this, x, y, w, h);
  };
  WebGL2RenderingContext.prototype.drawElementsInstanced = function(...a) {
    if (current[0] * current[1] > window.__seen.world[0] * window.__seen.world[1]) window.__seen.world = current;
    return draw.apply(this, a);
  };
  if (navigator.vibrate) {
    navigator.vibrate = (ms) => { window.__seen.vibrations.push(ms); return true; };
  }
  new MutationObserver(() => {
    const s = document.getElementById('status');
    if (s && s.textContent !== window.__seen.statuses.at(-1)) window.__seen.statuses.push(s.textContent);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Mean colour of a CSS-pixel rectangle of the page as shown (a screenshot, decoded in the page).
async function meanColour(game, clip) {
  const png = (await game.page.screenshot({ clip })).toString('base64');
  return game.page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    c.drawImage(bitmap, 0, 0);
    const px = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < px.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += px[i + k];
    return sum.map((s) => s / (px.length / 4));
  }, png);
}

const gameTime = async (game) => JSON.parse((await game.command('state', /^\{.*"time"/))).time;

// Waits until the game has played the given seconds of game time (a minute of the wall at
// most), not of the wall: a busy machine plays the page slower than real time. Returns the
// seconds played.
async function playFor(game, seconds, from = null) {
  const t0 = from ?? await gameTime(game);
  const wallEnd = Date.now() + 60000;
  let played = 0;
  while (played < seconds && Date.now() < wallEnd) {
    await sleep(500);
    played = (await gameTime(game)) - t0;
  }
  return played;
}

const cases = {
  // The device's real pixels reach the game, and the world is drawn at about 1280x720 at most.
  async phone(browser, url) {
    const context = await browser.newContext(phone);
    await context.addInitScript(instrument);
    const game = await GamePage.open(context, url);
    const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
    check(size[0] === 2340 && size[1] === 1081, `an 851x393 phone at ratio 2.75 gets a canvas of its own pixels (${size.join('x')})`);
    const statuses = await game.page.evaluate(() => window.__seen.statuses);
    check(statuses.some((s) => /^Loading [\d.]+ of [\d.]+ MB \(100 %\)$/.test(s)),
      `the loading bar counts every file and shows a figure (last: '${statuses.at(-1)}')`);
    check(await game.startGame() === 'Ingame', 'a tap on the title starts the game');
    await sleep(1500);
    const world = await game.page.evaluate(() => window.__seen.world);
    check(world[0] * world[1] <= 1.1 * 1280 * 720,
      `the world is drawn at no more than about 1280x720 pixels (${world.join('x')})`);

    // The shield: a real tap on its button; the bubble tints the middle of the screen blue.
    const middle = { x: 851 * 0.3, y: 393 * 0.3, width: 851 * 0.4, height: 393 * 0.6 };
    const before = await meanColour(game, middle);
    await game.page.evaluate(() => { window.__seen.vibrations = []; });
    await game.tap(await game.screenPoint('Canvas_UI/ShieldButton'));
    await sleep(600);
    // The picture first: the console's typing would come between the tap and the picture.
    const after = await meanColour(game, middle);
    if (process.env.WEB_TEST_SHOTS) await game.page.screenshot({ path: path.join(process.env.WEB_TEST_SHOTS, 'shield.png') });
    const tint = (after[2] - after[0]) - (before[2] - before[0]);
    check(tint > 8, `the shield bubble is drawn around the character (blue over red up by ${tint.toFixed(1)})`);
    const buzzes = await game.page.evaluate(() => window.__seen.vibrations);
    check(buzzes.length === 1, `the shield going up buzzes the phone once (${JSON.stringify(buzzes)})`);
    // A hit taken: the HP set lower stands for a bullet here (the buzz watches the HP only).
    await game.command('set Tavi.PlayerCtrl.HP 0.5', null);
    await game.command('get Tavi.PlayerCtrl.HP', /^Tavi\.PlayerCtrl\.HP = /);
    await sleep(300);
    const hit = await game.page.evaluate(() => window.__seen.vibrations);
    check(hit.length === 2 && hit[1] > hit[0], `a hit taken buzzes longer (${JSON.stringify(hit)})`);
    check(game.errors().length === 0, `no errors in the page's log ${game.errors().join(' | ')}`);
    await context.close();
  },

  // The pause menu by touch: the pause button, two taps on the music's minus, left-handed on,
  // RESUME; the settings survive a reload, and the game is then played left-handed by two
  // fingers: the movement stick on the right walks, FIRE on the left shoots.
  async menu(browser, url) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, url);
    check(await game.startGame() === 'Ingame', 'the game starts');
    const start = await game.settings();
    const button = (await game.menuItems()).PauseButton;
    check(!!button, 'the pause button is on screen');
    await game.tap(button);
    await sleep(500);
    const items = await game.menuItems();
    check(!!items.Resume && !!items.leftHanded, `a tap on the pause button opens the menu (${Object.keys(items).length} items)`);
    await game.tap(items['musicVolume.down']);
    await sleep(300);
    await game.tap(items['musicVolume.down']);
    await sleep(300);
    await game.tap(items.leftHanded);
    await sleep(300);
    await game.tap(items.Resume);
    await sleep(500);
    const t0 = await gameTime(game);
    await sleep(800);
    check(await gameTime(game) > t0, 'RESUME plays on');
    const set = await game.settings();
    check(set.leftHanded === 'true' && Number(set.musicVolume) < Number(start.musicVolume),
      `the taps set left-handed and a lower music volume (${set.leftHanded}, ${start.musicVolume} to ${set.musicVolume})`);

    await game.load(url);
    const kept = await game.settings();
    check(kept.leftHanded === 'true' && kept.musicVolume === set.musicVolume,
      `the settings survive a reload (${kept.leftHanded}, ${kept.musicVolume})`);
    check(await game.startGame() === 'Ingame', 'the game starts again');
    const stick = await game.screenPoint('Canvas_UI/Joystick');
    const fire = await game.screenPoint('Canvas_UI/AttackButton');
    check(stick.x > 851 / 2 && fire.x < 851 / 2, `left-handed, the stick is on the right and FIRE on the left (${stick.x.toFixed(0)}, ${fire.x.toFixed(0)})`);
    const before = await game.vector('PlayerCharacter.position');
    const shots = async () => Number((await game.command('spawns PlayerBullet', /^spawns PlayerBullet = /)).match(/= (\d+)/)[1]);
    const shotsBefore = await shots();
    const moveFinger = { id: 20, x: stick.x, y: stick.y };
    const fireFinger = { id: 21, x: fire.x, y: fire.y };
    await game.touch('touchStart', [moveFinger]);
    await game.touch('touchStart', [moveFinger, fireFinger]);
    for (let step = 1; step <= 10; ++step) {
      moveFinger.y = stick.y - 5 * step;
      await game.touch('touchMove', [moveFinger, fireFinger]);
      await sleep(30);
    }
    await playFor(game, 2);
    const after = await game.vector('PlayerCharacter.position');
    const shotsAfter = await shots();
    await game.touch('touchEnd', [fireFinger]);
    await game.touch('touchEnd', []);
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    check(moved > 0.5 && shotsAfter > shotsBefore,
      `two fingers play left-handed: walked ${moved.toFixed(2)} m and shot ${shotsAfter - shotsBefore} bullets`);
    check(game.errors().length === 0, `no errors in the page's log ${game.errors().join(' | ')}`);
    await context.close();
  },

  // A second visit loads from the service worker's cache with the network cut; a new build
  // (a new sw.js) fills a cache of its own and the old one goes.
  async offline(browser) {
    const copy = await mkdtemp(path.join(os.tmpdir(), 'page-site-'));
    await cp(path.join(buildDir, 'site'), copy, { recursive: true });
    const server = await serveSite(copy);
    try {
      const context = await browser.newContext(phone);
      const game = await GamePage.open(context, server.url);
      const cached = () => game.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = (await caches.keys()).filter((n) => n.startsWith('stagebreak-'));
        const counts = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
        return names.map((n, i) => `${n}:${counts[i]}`);
      });
      let caches1 = [];
      for (let i = 0; i < 40 && !(caches1.length === 1 && !caches1[0].endsWith(':0')); ++i) {
        await sleep(500);
        caches1 = await cached();
      }
      check(caches1.length === 1, `the first visit keeps the build for later (${caches1})`);
      await context.setOffline(true);
      const shown = await game.load(server.url, 30000).catch((e) => e.message);
      check(/first frame/.test(shown), `a second visit with the network cut plays (${shown})`);
      check(await game.scene() === 'Title', 'offline, the page opens on the title');
      await context.setOffline(false);

      // A new build: its service worker differs, so it is installed and takes over.
      const worker = path.join(copy, 'sw.js');
      const text = (await readFile(worker, 'utf8')).replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1new"');
      await writeFile(worker, text);
      await writeFile(`${worker}.gz`, gzipSync(text));
      await game.load(server.url);
      // The browser looks for a new sw.js on later visits; the test asks at once.
      await game.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      let caches2 = [];
      for (let i = 0; i < 40 && !(caches2.length === 1 && caches2[0].includes('new:')); ++i) {
        await sleep(500);
        caches2 = await cached();
      }
      check(caches2.length === 1 && caches2[0].includes('new:'), `a new build replaces the old one's cache (${caches2})`);
      await context.close();
    } finally {
      server.close();
      await rm(copy, { recursive: true, force: true });
    }
  },

  // Sound runs while playing only: suspended when the page is hidden or the game paused, on
  // again when play goes on.
  async sound(browser, url) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, url);
    check(await game.startGame() === 'Ingame', 'the game starts');
    const state = () => game.page.evaluate(() => Module.soundState());
    await sleep(500);
    check(await state() === 'running', `sound runs while playing (${await state()})`);
    // The browser's own signal of a hidden page (the tab switched away, the phone locked).
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await sleep(300);
    check(await state() === 'suspended', `a hidden page suspends the sound (${await state()})`);
    await setHidden(false);
    await sleep(500);
    check(await state() === 'suspended', `back in view, the paused game stays quiet (${await state()})`);
    await game.resume();
    await sleep(500);
    check(await state() === 'running', `RESUME plays on, with sound (${await state()})`);
    await context.close();
  },

  // A lost GPU context shows a message; restored, the game draws on, with no warnings about
  // objects of the old context.
  async context(browser, url) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, url);
    check(await game.startGame() === 'Ingame', 'the game starts');
    const lose = () => game.page.evaluate(() => {
      window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.__lose.loseContext();
    });
    await lose();
    await sleep(500);
    check(await game.page.evaluate(() => !document.getElementById('lost').hidden), 'a lost context shows a message');
    await game.page.evaluate(() => window.__lose.restoreContext());
    await sleep(1000);
    check(await game.page.evaluate(() => document.getElementById('lost').hidden), 'the message goes when the context is back');
    await game.resume();
    const t0 = await gameTime(game);
    await sleep(1500);
    const t1 = await gameTime(game);
    check(t1 > t0 && await game.scene() === 'Ingame', `the game plays on after the restore (${t0} s, then ${t1} s)`);
    const foreign = game.lines.filter((l) => /does not belong to this context/.test(l));
    check(foreign.length === 0, `no deletes of the old context's objects (${foreign.length} warnings)`);
    check(game.errors().length === 0, `no errors in the page's log ${game.errors().join(' | ')}`);
    await context.close();
  },

  // Turned upright, the game stops; turned back, it waits on its pause menu.
  async turn(browser, url) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, url);
    check(await game.startGame() === 'Ingame', 'the game starts');
    await game.page.setViewportSize({ width: 393, height: 851 });
    await sleep(800);
    await game.page.setViewportSize({ width: 851, height: 393 });
    await sleep(800);
    const t0 = await gameTime(game);
    await sleep(1000);
    const t1 = await gameTime(game);
    check(t1 === t0, `turned back, the game waits paused (${t0} s, then ${t1} s)`);
    await game.resume();
    await sleep(1000);
    check(await gameTime(game) > t1, 'RESUME plays on');
    await context.close();
  },

  // The address asks for a render scale, as the desktop's option does: the world at half the
  // phone's pixels each way.
  async scale(browser, url) {
    const context = await browser.newContext(phone);
    await context.addInitScript(instrument);
    const game = await GamePage.open(context, `${url}?--render-scale=0.5`);
    await sleep(1500);
    const world = await game.page.evaluate(() => window.__seen.world);
    check(world[0] === 1170 && world[1] === 541, `?--render-scale=0.5 draws the world at half the pixels each way (${world.join('x')})`);
    await context.close();
  },

  // The address picks a player model and its seed: the skilled player walks the arena by
  // itself, through the same on-screen controls as on the desktop.
  async pilot(browser, url) {
    const context = await browser.newContext(phone);
    const game = await GamePage.open(context, `${url}?--scene=Ingame&--autopilot=skilled&--seed=3`);
    // Measured from where the scene puts the character, not from a first reading: on a busy
    // machine the page may come up after the pilot has walked to the box and stopped to shoot.
    const rig = JSON.parse(await readFile(new URL('../../scenes/Ingame.json', import.meta.url), 'utf8')).objects.find((o) => o.name === 'PlayerCharacter');
    const start = rig.position;
    // Six seconds from the game's start: the pilot walks only as far as the game has played.
    const played = await playFor(game, 6, 0);
    const after = await game.vector('PlayerCharacter.position');
    const shots = Number((await game.command('spawns PlayerBullet', /^spawns PlayerBullet = /)).match(/= (\d+)/)[1]);
    const moved = Math.hypot(after[0] - start[0], after[2] - start[2]);
    check(moved > 1 && shots > 0,
      `?--autopilot=skilled&--seed=3 plays: in ${played.toFixed(1)} s the character walked ${moved.toFixed(1)} units from its start and shot ${shots} bullets`);
    await context.close();
  },

  // A bad address shows the failure screen, saying why.
  async address(browser, url) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    for (const [query, reason] of [
      ['?--scene=Nowhere', /Nowhere/],
      ['?--bench-render=1e30', /at most 60/],
      ['?--script=/dev/tty', /packed with the page/],
      ['?--frobnicate', /unknown page argument '--frobnicate'/],
      ['?--autopilot=frantic', /novice, average, skilled or expert, got 'frantic'/],
      ['?--autopilot&--seed=-1', /--seed needs a whole number/],
    ]) {
      await page.goto(url + query);
      const text = await page.waitForFunction(() => {
        const f = document.getElementById('failed');
        return !f.hidden && f.textContent;
      }, null, { timeout: 60000 }).then((h) => h.jsonValue()).catch(() => '(no failure screen)');
      check(reason.test(text), `${query} shows the failure screen with the reason: ${text.replace(/\n/g, ' / ')}`);
    }
    await context.close();
  },
};

const server = await serveSite();
const browser = await launchChromium();
try {
  for (const [name, run] of Object.entries(cases)) {
    if (only && !only.includes(name)) continue;
    console.log(`--- ${name}`);
    try {
      await run(browser, server.url);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(checks.failures.length === 0 ? 'web page tests passed' : `web page tests failed: ${checks.failures.join('; ')}`);
process.exit(checks.failures.length === 0 ? 0 : 1);
