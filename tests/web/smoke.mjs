// The web build played in a browser as on a phone: the page server serves build-web/site, and
// headless Chromium with a touch screen taps the title button, then holds the move stick and
// FIRE with two fingers at once. What the game did is read back through its console, whose
// output the page echoes to the browser's console log.
//
//   node tests/web/smoke.mjs [--screenshot FILE] [--seconds S]
// Needs build-web/site (scripts/web --build) and playwright-core (scripts/web-setup).
import { Checks, GamePage, launchChromium, serveSite, sleep } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const screenshotPath = option('--screenshot', '');
const holdSeconds = Number(option('--seconds', '2'));
const checks = new Checks();
const check = (ok, what) => checks.check(ok, what);

const server = await serveSite();
const browser = await launchChromium();

let exitCode = 1;
try {
  const context = await browser.newContext({
    viewport: { width: 960, height: 540 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  const started = Date.now();
  const game = await GamePage.open(context);
  const shown = await game.load(server.url, 60000);
  console.log(`${shown} (${Date.now() - started} ms from navigation)`);
  await sleep(500);
  check(await game.scene() === 'Title', 'the page opens on the title');
  const scene = await game.startGame();
  check(scene === 'Ingame', `a real tap on the title button starts the game (${scene})`);

  const stick = await game.screenPoint('Canvas_UI/Joystick');
  const fire = await game.screenPoint('Canvas_UI/AttackButton');
  const position = () => game.vector('PlayerCharacter.position');
  const shots = async () => Number((await game.command('spawns PlayerBullet', /^spawns PlayerBullet = /)).match(/= (\d+)/)[1]);
  const before = await position();
  const shotsBefore = await shots();

  // Two fingers at once: the stick pushed up (away from the camera) and FIRE held.
  const moveFinger = { id: 10, x: stick.x, y: stick.y };
  const fireFinger = { id: 11, x: fire.x, y: fire.y };
  await game.touch('touchStart', [moveFinger]);
  await game.touch('touchStart', [moveFinger, fireFinger]);
  for (let step = 1; step <= 10; ++step) {
    moveFinger.y = stick.y - 8 * step;
    await game.touch('touchMove', [moveFinger, fireFinger]);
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
  if (screenshotPath) await game.page.screenshot({ path: screenshotPath });
  await game.touch('touchEnd', [fireFinger]);
  await game.touch('touchEnd', []);
  const moved = distance();
  check(moved > 0.5, `the held stick moved the character ${moved.toFixed(2)} m`);
  check(shotsAfter > shotsBefore, `the held FIRE shot ${shotsAfter - shotsBefore} bullets at the same time`);
  check(await game.scene() === 'Ingame', 'still in the game');

  const fps = await game.framesPerSecond(2000);
  console.log(`page frames per second (headless, software WebGL): ${fps.toFixed(1)}`);
  const errors = game.errors();
  check(errors.length === 0, `no errors in the page's log${errors.length ? ': ' + errors.join(' | ') : ''}`);
  exitCode = checks.failures.length === 0 ? 0 : 1;
} catch (e) {
  console.log(`FAIL ${e.message}`);
} finally {
  await browser.close();
  server.close();
}
console.log(exitCode === 0 ? 'web smoke test passed' : `web smoke test failed: ${checks.failures.join('; ')}`);
process.exit(exitCode);
