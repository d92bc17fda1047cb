// The page's figures, measured as a phone player meets the page (headless Chromium, the page
// server over build-web/site):
//  - the download, file by file, as sent (gzipped) and plain;
//  - load to the title's first frame on a slow phone link (1.6 Mbit/s down, 150 ms round
//    trips, through DevTools' network emulation), a first visit with nothing cached;
//  - frames a second in the game at device pixel ratio 1 and 2.75 on an 851x393 screen, side
//    by side: alternated runs, best and median of each.
//
//   node bench/web/figures.mjs [--runs N] [--seconds S]
// Needs build-web/site (scripts/web --build) and playwright-core (scripts/web-setup).
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { buildDir, GamePage, launchChromium, serveSite, sleep } from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const runs = option('--runs', 3);
const seconds = option('--seconds', 4);

console.log('download (web/stage.py, gzip -9 as the page server sends it):');
console.log((await readFile(path.join(buildDir, 'site-sizes.txt'), 'utf8')).replace(/^/gm, '  ').trimEnd());

const server = await serveSite();
const browser = await launchChromium();
try {
  // A first visit on a slow link: a fresh context (no HTTP cache, no service worker).
  const loads = [];
  for (let i = 0; i < Math.min(runs, 2); ++i) {
    const context = await browser.newContext({ viewport: { width: 851, height: 393 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const game = await GamePage.open(context);
    await game.cdp.send('Network.enable');
    await game.cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
    const t0 = Date.now();
    await game.load(server.url, 180000);
    loads.push((Date.now() - t0) / 1000);
    await context.close();
  }
  console.log(`load to the title's first frame at 1.6 Mbit/s, 150 ms round trips: ${loads.map((s) => s.toFixed(1) + ' s').join(', ')}`);

  // Frames a second in the game, ratio 1 and 2.75 alternated.
  const fps = { 1: [], 2.75: [] };
  for (let r = 0; r < runs; ++r) {
    for (const ratio of [1, 2.75]) {
      const context = await browser.newContext({ viewport: { width: 851, height: 393 }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
      const game = await GamePage.open(context, server.url);
      await game.startGame();
      await sleep(1000);
      fps[ratio].push(await game.framesPerSecond(seconds * 1000));
      await context.close();
    }
  }
  const describe = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    return `best ${sorted.at(-1).toFixed(1)}, median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} (${list.map((f) => f.toFixed(1)).join(', ')})`;
  };
  console.log(`frames a second in the game, 851x393, ratio 1:    ${describe(fps[1])}`);
  console.log(`frames a second in the game, 851x393, ratio 2.75: ${describe(fps[2.75])}`);
} finally {
  await browser.close();
  server.close();
}
