// Drives the web build in headless Chromium at a desktop and a phone size and checks what a
// player would notice: the page starts without errors, the first frame comes soon, the pictures
// match the native headless ones, clicks and taps land on the right game pixels, a save survives a
// reload and sound runs after a tap. Prints the package size, time to first frame and frame time.
// usage: node web-test.mjs URL REFERENCE_DIR   (references: splash-WxH-FRAME.png, title-WxH-FRAME.png)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

// puppeteer-core is installed in the web cache, not in the repository.
const require = createRequire(path.join(process.env.NODE_DIR || '.', 'node_modules') + '/');
const puppeteer = require('puppeteer-core');

const [url, refDir] = process.argv.slice(2);
const FIRST_FRAME_LIMIT_MS = 30000;   // swiftshader on a loaded machine is slow; a phone is faster
const PICTURE_TOLERANCE = 0.05;       // mean colour difference (0..1) of the downscaled pictures
const sizes = [
  { name: 'desktop', width: 1280, height: 720, deviceScaleFactor: 1, touch: false },
  { name: 'phone', width: 844, height: 390, deviceScaleFactor: 3, touch: true, isMobile: true },
];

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

async function openPage(size, query) {
  const page = await browser.newPage();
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
async function closestReference(page, shot, scene, px) {
  let best = { d: Infinity, name: '' };
  for (const name of fs.readdirSync(refDir).filter(n => n.startsWith(`${scene}-${px}-`))) {
    const d = await pictureDifference(page, shot, fs.readFileSync(path.join(refDir, name)));
    if (d < best.d) best = { d, name };
  }
  // A black page is close to the darkest pictures of a fade: the match must be clearly closer.
  best.black = await pictureDifference(page, shot, null);
  best.ok = best.d < PICTURE_TOLERANCE && best.d * 2 < best.black;
  return best;
}

async function screenshotAfter(page, ms) {
  await new Promise(r => setTimeout(r, ms));
  return page.screenshot({ type: 'png' });
}

// The last press/release in the game's input record (game pixels, y up).
async function readRecord(page) {
  return page.evaluate(() => {
    Module._zantelo_web_close_record();
    const text = FS.readFile('/tmp/input.txt', { encoding: 'utf8' });
    return text.split('\n').filter(l => / (press|release) /.test(l));
  });
}

function near(line, kind, x, y) {
  const m = line && line.match(/^\d+ (\w+) (\S+) (\S+)/);
  return !!m && m[1] === kind && Math.abs(+m[2] - x) <= 1.5 && Math.abs(+m[3] - y) <= 1.5;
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
    const shot = await screenshotAfter(page, 1500);
    fs.writeFileSync(`shots/splash-${size.name}.png`, shot);
    const splash = await closestReference(page, shot, 'splash', px);
    check(splash.ok, `${tag}: splash looks like the native one`, `difference ${splash.d.toFixed(3)} to ${splash.name}, ${splash.black.toFixed(3)} to black`);

    const W = size.width * size.deviceScaleFactor, H = size.height * size.deviceScaleFactor;
    const cx = Math.round(size.width * 0.25), cy = Math.round(size.height * 0.4);
    const ex = cx * size.deviceScaleFactor, ey = H - cy * size.deviceScaleFactor;
    if (size.touch) await page.touchscreen.tap(cx, cy); else await page.mouse.click(cx, cy);
    await new Promise(r => setTimeout(r, 800));
    const sound = await page.evaluate(() => {
      const ids = Object.keys((typeof AL !== 'undefined' && AL.contexts) || {});
      return ids.length ? AL.contexts[ids[0]].audioCtx.state : 'no context';
    });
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
    const shot = await screenshotAfter(page, 1500);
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
      await wait(300);
      const a = Module._zantelo_web_frame();
      await wait(1000);
      const b = Module._zantelo_web_frame();
      setHidden(false);
      await wait(1000);
      const c = Module._zantelo_web_frame();
      return { a, b, c };
    });
    check(paused.a === paused.b && paused.c > paused.b, `${tag}: a hidden page pauses the game and goes on when shown`,
      `frames ${paused.a} -> ${paused.b} hidden, ${paused.c} shown`);
    check(errors.length === 0, `${tag}: no page error on the title`, errors.slice(0, 3).join(' | '));
    await page.close();
  }
}

// A save survives a reload: set through the game's save record, read back by the game after it.
{
  const size = sizes[1];
  const { page, errors } = await openPage(size, '?scene=title-screen');
  const value = 4242 + Math.floor(Math.random() * 1000);
  await page.evaluate(v => { Module.zanteloSyncs = 0; Module.ccall('zantelo_web_set_int', null, ['string', 'number'], ['webTestValue', v]); }, value);
  // The engine saves half a second after a change; the page writes IndexedDB right after.
  await page.waitForFunction('Module.zanteloSyncs > 0', { timeout: 10000 }).catch(() => {});
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction('window.Module && Module.zanteloFirstFrameAt', { timeout: FIRST_FRAME_LIMIT_MS }).catch(() => {});
  const back = await page.evaluate(() => Module.ccall('zantelo_web_get_int', 'number', ['string', 'number'], ['webTestValue', -1]));
  check(back === value, 'a save survives a reload', `wrote ${value}, read ${back}`);
  check(errors.length === 0, 'no page error around the reload', errors.slice(0, 3).join(' | '));
  await page.close();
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
