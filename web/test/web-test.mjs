// Drives the web build in headless Chromium at a desktop and a phone size and checks what a
// player would notice: the page starts without errors, the first frame comes soon, the pictures
// match the native headless ones, clicks and taps land on the right game pixels, a save survives a
// reload and sound runs after a tap; and the way a player goes from the splash through the title
// menu into the first level and starts it. Prints the package size, time to first frame and frame
// time. Waits are for the game's own state (bounded), never fixed sleeps where a state can be seen.
// usage: node web-test.mjs URL REFERENCE_DIR
//   (references: splash-, title-, menu-, level-WxH-FRAME.png from the native headless program)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

// puppeteer-core is installed in the web cache, not in the repository.
const require = createRequire(path.join(process.env.NODE_DIR || '.', 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const [url, refDir] = process.argv.slice(2);
const FIRST_FRAME_LIMIT_MS = 30000;   // swiftshader on a loaded machine is slow; a phone is faster
const PICTURE_TOLERANCE = 0.05;       // mean colour difference (0..1) of the downscaled pictures
const LEVEL_PICTURE_TOLERANCE = 0.1;  // a level's random crates differ from the native run's
const sizes = [
  { name: 'desktop', width: 1280, height: 720, deviceScaleFactor: 1, touch: false },
  { name: 'phone', width: 844, height: 390, deviceScaleFactor: 3, touch: true, isMobile: true },
];

// Every wait below is bounded; this bounds them all together, whatever hangs.
const WHOLE_RUN_LIMIT_MS = 25 * 60 * 1000;
setTimeout(() => {
  console.log(`FAIL the web test did not finish within ${WHOLE_RUN_LIMIT_MS / 60000} minutes`);
  process.exit(1);
}, WHOLE_RUN_LIMIT_MS).unref();
for (const event of ['uncaughtException', 'unhandledRejection']) {
  process.on(event, e => {
    console.log(`FAIL the web test stopped: ${e && e.stack ? e.stack : e}`);
    process.exit(1);
  });
}

let failures = 0, passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++; else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=user-gesture-required', '--disable-gpu-sandbox', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
  protocolTimeout: 240000 });

async function openPage(size, query, context = browser) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.deviceScaleFactor,
    hasTouch: size.touch, isMobile: !!size.isMobile, isLandscape: true });
  const t0 = Date.now();
  await page.goto(url + query, { waitUntil: 'load', timeout: 120000 });
  let firstFrame = -1;
  try {
    await page.waitForFunction('window.Module && Module.zanteloFirstFrameAt', { timeout: FIRST_FRAME_LIMIT_MS, polling: 100 });
    firstFrame = Date.now() - t0;
  } catch (e) { /* reported by the caller */ }
  return { page, errors, firstFrame };
}

// Mean colour difference of two PNG pictures, compared in the page at 160x90.
async function pictureDifference(page, pngA, pngB) {
  return page.evaluate(async (a, b) => {
    async function pixels(data) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = 160; c.height = 90;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, 160, 90);
      return g.getImageData(0, 0, 160, 90).data;
    }
    const pa = await pixels(a), pb = b ? await pixels(b) : new Uint8ClampedArray(160 * 90 * 4);
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4)
      for (let k = 0; k < 3; k++) sum += Math.abs(pa[i + k] - pb[i + k]);
    return sum / (160 * 90 * 3 * 255);
  }, pngA.toString('base64'), pngB ? pngB.toString('base64') : null);
}

// The closest of the native pictures of one scene at one size (they follow its animation).
async function closestReference(page, shot, scene, px, tolerance = PICTURE_TOLERANCE) {
  let best = { d: Infinity, name: '' };
  for (const name of fs.readdirSync(refDir).filter(n => n.startsWith(`${scene}-${px}-`))) {
    const d = await pictureDifference(page, shot, fs.readFileSync(path.join(refDir, name)));
    if (d < best.d) best = { d, name };
  }
  // A black page is close to the darkest pictures of a fade: the match must be clearly closer.
  best.black = await pictureDifference(page, shot, null);
  best.ok = best.d < tolerance && best.d * 2 < best.black;
  return best;
}

// The presses and releases in the game's input record (game pixels from the top left, y down).
async function readRecord(page) {
  return page.evaluate(() => {
    Module._zantelo_web_close_record();
    const text = FS.readFile('/tmp/input.txt', { encoding: 'utf8' });
    return text.split('\n').filter(l => !l.startsWith('#') && / (press|release) /.test(l));
  });
}

function near(line, kind, x, y) {
  const m = line && line.match(/^\d+ (\w+) (\S+) (\S+)/);
  return !!m && m[1] === kind && Math.abs(+m[2] - x) <= 1.5 && Math.abs(+m[3] - y) <= 1.5;
}

// The game's own account of where it is (web/page_queries.cpp).
async function gameState(page) {
  return page.evaluate(() => (window.Module && Module.zanteloStarted ? JSON.parse(UTF8ToString(Module._zantelo_web_state())) : {}));
}

// Waits until `condition` (an expression over the state `s`) holds; on time-out says what the game
// was doing instead. The limits are generous: swiftshader on a loaded machine runs a few frames a
// second, and the game's time runs on (frames are capped at a quarter second) however slow.
async function waitForGame(page, what, condition, limitMs) {
  const started = Date.now();
  try {
    await page.waitForFunction(`(() => { if (!window.Module || !Module.zanteloStarted) return false;
      const s = JSON.parse(UTF8ToString(Module._zantelo_web_state())); return !!s.title && (${condition}); })()`,
      { timeout: limitMs, polling: 200 });
    return true;
  } catch (e) {
    const s = await gameState(page).catch(err => ({ error: String(err) }));
    console.log(`     waited ${((Date.now() - started) / 1000).toFixed(1)} s for ${what}; the game is at ${JSON.stringify(s)}`);
    return false;
  }
}

// Where a widget is drawn, in CSS pixels of the page (top-left origin), and its centre in game
// pixels as the input record has them (top-left origin too); null when it is not on screen.
async function widgetAt(page, size, parent, name) {
  const text = await page.evaluate((p, n) => UTF8ToString(Module.ccall('zantelo_web_widget_rect', 'number', ['string', 'string'], [p, n])), parent, name);
  if (!text) return null;
  const [x0, y0, x1, y1] = text.split(' ').map(Number);
  const H = size.height * size.deviceScaleFactor;
  const css = { x: Math.round((x0 + x1) / 2 / size.deviceScaleFactor), y: Math.round((H - (y0 + y1) / 2) / size.deviceScaleFactor) };
  return { css, game: { x: css.x * size.deviceScaleFactor, y: css.y * size.deviceScaleFactor } };
}

async function tap(page, size, x, y) {
  if (size.touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
}

// The menu's tap, the reward panel's buttons, the play button, the level splash, the level's own
// "Touch to Start" and its first seconds: a fresh player (a new browser profile) from the splash on.
async function menuToLevel(size, tag, px) {
  const context = await browser.createBrowserContext();
  const { page, errors } = await openPage(size, '?record=/tmp/input.txt&seed=1', context);
  const H = size.height * size.deviceScaleFactor;
  const mid = { x: Math.round(size.width / 2), y: Math.round(size.height / 2) };
  const game = name => `s.scene === '${name}'`;
  try {
    let ok = await waitForGame(page, 'the title after the splash, faded in', `${game('title-screen')} && s.title.tapToStart`, 120000);
    check(ok, `${tag}: the splash leads to the title`);
    if (!ok) return;
    await tap(page, size, mid.x, mid.y);
    ok = await waitForGame(page, 'the menu to swing in', 's.title.menuActive', 20000) &&
      await waitForGame(page, 'the menu or the daily rewards', 's.title.rewardsOpen || s.title.menuReady', 60000);
    // A fresh player has a reward waiting: collect it, then close the panel, as a player would.
    for (let i = 0; ok && i < 4 && (await gameState(page)).title.rewardsOpen; i++) {
      const before = (await gameState(page)).title.canCollectReward;
      const button = await widgetAt(page, size, 'rewardsUI', 'buttonClose');
      if (!button) { ok = false; console.log('     the rewards panel is open but its button is not on screen'); break; }
      await tap(page, size, button.css.x, button.css.y);
      ok = await waitForGame(page, `the rewards panel to ${before ? 'collect' : 'close'}`,
        `!s.title.rewardsOpen || s.title.canCollectReward !== ${before}`, 20000);
    }
    ok = ok && await waitForGame(page, 'the menu to take taps', 's.title.menuReady && s.title.rewardsClosed', 20000);
    check(ok, `${tag}: a ${size.touch ? 'tap' : 'click'} opens the title menu, the daily reward collected and closed`);
    if (!ok) return;
    const menuShot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(`shots/menu-${size.name}.png`, menuShot);
    const menu = await closestReference(page, menuShot, 'menu', px);
    check(menu.ok, `${tag}: the title menu looks like the native one`, `difference ${menu.d.toFixed(3)} to ${menu.name}, ${menu.black.toFixed(3)} to black`);

    const play = await widgetAt(page, size, 'titleMenu', 'buttonPlay');
    check(!!play, `${tag}: the play button is on screen`);
    if (!play) return;
    await tap(page, size, play.css.x, play.css.y);
    ok = await waitForGame(page, 'the level splash after the play button', game('level-splash'), 20000);
    const lines = await readRecord(page);
    const press = lines.filter(l => / press /.test(l)).pop(), release = lines.filter(l => / release /.test(l)).pop();
    check(ok && near(press, 'press', play.game.x, play.game.y) && near(release, 'release', play.game.x, play.game.y),
      `${tag}: the play button (CSS ${play.css.x},${play.css.y}, game ${play.game.x},${play.game.y}) opens the level splash`,
      `last ${press || 'no press'} | ${release || 'no release'}`);
    if (!ok) return;

    ok = await waitForGame(page, 'the first level, ready to start', `${game('factory')} && s.level.canStart`, 120000);
    check(ok, `${tag}: the level splash leads into the first level`);
    if (!ok) return;
    // Its "Touch to Start" plate fades in over about half a second of game time.
    const readyAt = (await gameState(page)).elapsed;
    await waitForGame(page, 'the start plate to fade in', `s.elapsed >= ${readyAt + 0.6}`, 30000);
    const levelShot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(`shots/level-${size.name}.png`, levelShot);
    // Loosely: the crates on the claws are drawn at random and the claws swing.
    const level = await closestReference(page, levelShot, 'level', px, LEVEL_PICTURE_TOLERANCE);
    check(level.ok, `${tag}: the level looks like the native one`, `difference ${level.d.toFixed(3)} to ${level.name}, ${level.black.toFixed(3)} to black`);
    await tap(page, size, mid.x, mid.y);
    ok = await waitForGame(page, 'the hero to ride in and the round to start', 's.level.gameStarted', 90000) &&
      await waitForGame(page, 'two seconds of the round', 's.level.roundTime >= 2', 90000);
    fs.writeFileSync(`shots/level-started-${size.name}.png`, await page.screenshot({ type: 'png' }));
    check(ok, `${tag}: touching the level starts the round and it runs`);
  } finally {
    check(errors.length === 0, `${tag}: no page error from the title menu into the level`, errors.slice(0, 3).join(' | '));
    await page.close();
    await context.close();
  }
}

const report = {};
for (const size of sizes) {
  const px = `${size.width * size.deviceScaleFactor}x${size.height * size.deviceScaleFactor}`;
  const tag = `${size.name} ${size.width}x${size.height}@${size.deviceScaleFactor}`;
  fs.mkdirSync('shots', { recursive: true });

  // Splash: no errors, first frame, picture, and the pointer's path into the game.
  {
    const { page, errors, firstFrame } = await openPage(size, '?record=/tmp/input.txt&seed=1');
    check(firstFrame >= 0, `${tag}: first frame within ${FIRST_FRAME_LIMIT_MS / 1000} s`, firstFrame >= 0 ? `${firstFrame} ms` : 'none');
    if (size.name === 'desktop') report.firstFrameMs = firstFrame;
    // Half way into its fade (the native pictures follow the fade at 60 frames a second).
    await waitForGame(page, 'the splash to fade in', 's.elapsed >= 1.5', 60000);
    const shot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(`shots/splash-${size.name}.png`, shot);
    const splash = await closestReference(page, shot, 'splash', px);
    check(splash.ok, `${tag}: splash looks like the native one`, `difference ${splash.d.toFixed(3)} to ${splash.name}, ${splash.black.toFixed(3)} to black`);

    const cx = Math.round(size.width * 0.25), cy = Math.round(size.height * 0.4);
    const ex = cx * size.deviceScaleFactor, ey = cy * size.deviceScaleFactor;
    await tap(page, size, cx, cy);
    const clickFrame = (await gameState(page)).frame;
    const soundState = () => {
      const ids = Object.keys((typeof AL !== 'undefined' && AL.contexts) || {});
      return ids.length ? AL.contexts[ids[0]].audioCtx.state : 'no context';
    };
    await page.waitForFunction(`(${soundState})() === 'running'`, { timeout: 15000, polling: 100 }).catch(() => {});
    const sound = await page.evaluate(soundState);
    // The page has both halves of the click now; the game reads them in its next frame.
    await waitForGame(page, 'two frames after the click', `s.frame >= ${clickFrame + 2}`, 30000);
    check(sound === 'running', `${tag}: sound runs after a ${size.touch ? 'tap' : 'click'}`, sound);
    const lines = await readRecord(page);
    const press = lines.find(l => / press /.test(l)), release = lines.find(l => / release /.test(l));
    check(lines.length === 2 && near(press, 'press', ex, ey) && near(release, 'release', ex, ey),
      `${tag}: the ${size.touch ? 'tap' : 'click'} at CSS ${cx},${cy} reaches game pixel ${ex},${ey} once`,
      lines.join(' | ') || 'nothing recorded');
    check(errors.length === 0, `${tag}: no page error on the splash`, errors.slice(0, 3).join(' | '));
    await page.close();
  }

  // Title: picture and frame time.
  {
    const { page, errors } = await openPage(size, '?scene=title-screen&seed=1');
    // Compared once it has faded in from black (the native pictures are of the claws moving on).
    await waitForGame(page, 'the title to fade in', "s.scene === 'title-screen' && s.title.tapToStart", 60000);
    const shot = await page.screenshot({ type: 'png' });
    fs.writeFileSync(`shots/title-${size.name}.png`, shot);
    const title = await closestReference(page, shot, 'title', px);
    check(title.ok, `${tag}: title looks like the native one`, `difference ${title.d.toFixed(3)} to ${title.name}, ${title.black.toFixed(3)} to black`);
    const frames = await page.evaluate(() => new Promise(done => {
      const times = []; let last = performance.now();
      function tick(now) { times.push(now - last); last = now; if (times.length < 120) requestAnimationFrame(tick); else done(times); }
      requestAnimationFrame(tick);
    }));
    frames.sort((a, b) => a - b);
    report[`titleFrameMs_${size.name}`] = frames[frames.length >> 1];
    // Hiding the page pauses the game; showing it again goes on.
    const paused = await page.evaluate(async () => {
      const wait = ms => new Promise(r => setTimeout(r, ms));
      const setHidden = h => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      setHidden(true);
      await wait(300);  // a frame under way when the page hid may still finish
      const a = Module._zantelo_web_frame();
      await wait(1000);  // nothing to wait for: the game must stand still meanwhile
      const b = Module._zantelo_web_frame();
      setHidden(false);
      // Shown again: the game goes on (bounded, frames are slow on a loaded machine).
      const shownAt = performance.now();
      while (Module._zantelo_web_frame() <= b && performance.now() - shownAt < 20000) await wait(50);
      const c = Module._zantelo_web_frame();
      return { a, b, c };
    });
    check(paused.a === paused.b && paused.c > paused.b, `${tag}: a hidden page pauses the game and goes on when shown`,
      `frames ${paused.a} -> ${paused.b} hidden, ${paused.c} shown`);
    check(errors.length === 0, `${tag}: no page error on the title`, errors.slice(0, 3).join(' | '));
    await page.close();
  }

  await menuToLevel(size, tag, px);
}

// A save survives a reload: set through the game's save record, read back by the game after it.
{
  const size = sizes[1];
  const context = await browser.createBrowserContext();
  const { page, errors } = await openPage(size, '?scene=title-screen', context);
  const running = 'window.Module && Module.zanteloFirstFrameAt';
  const value = 4242 + Math.floor(Math.random() * 1000);
  let written = false;
  if (await page.waitForFunction(running, { timeout: 120000, polling: 200 }).then(() => true, () => false)) {
    await page.evaluate(v => Module.ccall('zantelo_web_set_int', null, ['string', 'number'], ['webTestValue', v]), value);
    // The engine saves half a second after a change; the page copies the folder to IndexedDB
    // right after. Only a copy begun once the file held the value is proof.
    const inFile = await page.waitForFunction(v => {
      try { return FS.readFile('/data/save.json', { encoding: 'utf8' }).includes(`"webTestValue": ${v}`) ? performance.now() : 0; } catch (e) { return 0; }
    }, { timeout: 30000, polling: 50 }, value).then(h => h.jsonValue(), () => 0);
    written = !!inFile && await page.waitForFunction(t => Module.zanteloSyncedFrom >= t, { timeout: 30000, polling: 100 }, inFile)
      .then(() => true, () => false);
  }
  let back = 'nothing';
  if (written) {
    await page.reload({ waitUntil: 'load', timeout: 120000 });
    if (await page.waitForFunction(running, { timeout: 120000, polling: 200 }).then(() => true, () => false))
      back = await page.evaluate(() => Module.ccall('zantelo_web_get_int', 'number', ['string', 'number'], ['webTestValue', -1]));
  }
  check(back === value, 'a save survives a reload',
    written ? `wrote ${value}, read ${back}` : 'the save never reached IndexedDB (or the game never started)');
  check(errors.length === 0, 'no page error around the reload', errors.slice(0, 3).join(' | '));
  await page.close();
  await context.close();
}

// Held upright, a phone shows the card instead of the game.
{
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.goto(url, { waitUntil: 'load' });
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none' &&
    /turn your phone/.test(document.getElementById('turn').textContent));
  check(shown, 'a phone held in portrait shows the "turn your phone" card');
  await page.close();
}

await browser.close();
const dir = process.env.WEB_DIR;
if (dir) {
  const mb = f => (fs.statSync(path.join(dir, f)).size / 1048576).toFixed(2);
  console.log(`data package ${mb('zantelo.data')} MB, wasm ${mb('zantelo.wasm')} MB, js ${mb('zantelo.js')} MB`);
  const data = fs.statSync(path.join(dir, 'zantelo.data')).size, wasm = fs.statSync(path.join(dir, 'zantelo.wasm')).size;
  check(data < 30 * 1048576, 'data package under 30 MB');
  check(wasm < 3 * 1048576, 'wasm under 3 MB');
}
console.log(`time to first frame ${report.firstFrameMs} ms (desktop size)`);
console.log(`median frame time of the title ${report.titleFrameMs_desktop?.toFixed(1)} ms (desktop), ${report.titleFrameMs_phone?.toFixed(1)} ms (phone)`);
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
