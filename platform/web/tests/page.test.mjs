// The page in headless Chromium (the machine's own, over the DevTools protocol). One
// scenario drives both the page and the desktop `brx play`, which must save the same bytes.
//
// BRX_DESKTOP_BIN: the desktop build's bin folder; BRX_WEB_PAGE: the built page's folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const desktopBin = process.env.BRX_DESKTOP_BIN;
const pageRoot = process.env.BRX_WEB_PAGE;
const chromium = process.env.BRX_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };

let server, origin, browser, work;

before(async () => {
  assert.ok(desktopBin && pageRoot, 'BRX_DESKTOP_BIN and BRX_WEB_PAGE name the two builds');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'brx-page-'));
  server = http.createServer((req, res) => {
    let file = path.join(pageRoot, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (file.endsWith(path.sep)) file += 'index.html';
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  origin = `http://127.0.0.1:${server.address().port}/`;
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// ---- one scenario, two programs ----
// Steps: ['dialog', ID, [steps...]] answers the next window with that template id
// ('check' ID on, 'text' ID "...", 'press' ID); ['click'|'dblclick', X, Y]; ['drag', X1, Y1, X2, Y2];
// ['menu', ID]; ['save', ID, NAME] (a menu command whose save dialog gets NAME).

// The demo opens with its set-up game, so the prompt to load a game is not shown.
const startUp = [
  ['dialog', 156, [['check', 1078], ['press', 1]]],
  ['dialog', 156, [['press', 1]]],
  ['dialog', 157, [['press', 1]]],
  ['dialog', 154, [['text', 1231, 'Alice'], ['text', 1233, 'pa'], ['press', 1]]],
  ['dialog', 156, [['press', 1]]],
];

function playScript(steps, size, folder) {
  const lines = [];
  // Every dialog's answers first: brx play takes them in order, one block for each opening.
  for (const s of steps.filter((s) => s[0] === 'dialog')) {
    lines.push(`dialog ${s[1]}`);
    for (const [what, id, value] of s[2])
      lines.push(what === 'check' ? `  check ${id} on` : what === 'text' ? `  text ${id} "${value}"` : `  press ${id}`);
    lines.push('end');
  }
  lines.push(`size ${size[0]} ${size[1]}`);
  for (const s of steps) {
    if (s[0] === 'click' || s[0] === 'dblclick') lines.push(`${s[0]} ${s[1]} ${s[2]}`);
    if (s[0] === 'drag') lines.push(`down ${s[1]} ${s[2]}`, `move ${s[3]} ${s[4]}`, `up ${s[3]} ${s[4]}`);
    if (s[0] === 'menu') lines.push(`menu ${s[1]}`);
    if (s[0] === 'save') lines.push(`file ${path.join(folder, s[2])}`, `menu ${s[1]}`);
    if (s[0] === 'png') lines.push(`png ${path.join(folder, s[1])}`);
  }
  return lines.join('\n') + '\n';
}

function playDesktop(steps, size, name) {
  const folder = path.join(work, name);
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'script.play'), playScript(steps, size, folder));
  execFileSync(path.join(desktopBin, 'brx'), ['play', path.join(folder, 'script.play'), '--module',
    path.join(desktopBin, 'modules', 'Demo.kzf'), '--game', path.join(desktopBin, 'Savedgames', 'Demo.kzs'),
    '--home', path.join(folder, 'home')], { encoding: 'latin1' });
  return folder;
}

async function openPage({ hash = '#demo', scale = 1, touch = false, context } = {}) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 1100, height: 760, deviceScaleFactor: scale, hasTouch: touch, isMobile: false });
  const downloads = path.join(work, 'downloads-' + Math.random().toString(36).slice(2));
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // The random numbers start where the desktop's scripted runs start them.
  await page.evaluateOnNewDocument(() => { window.BRX_FIXED_WALL_SECONDS = 1000000000; });
  await page.goto(origin + hash);
  return { page, ctx, errors, downloads };
}

// The innermost window, once it is the one with this template id.
async function windowOf(page, id) {
  try {
    await page.waitForFunction((t) => {
      const top = BRX.order.length && BRX.windows.get(BRX.order[BRX.order.length - 1]);
      return top && top.el.dataset.template === String(t) && !BRX.events.length && BRX.waiting;
    }, { timeout: 10000 }, id);
  } catch (e) {
    const shown = await page.evaluate(() => BRX.order.map((h) => {
      const w = BRX.windows.get(h);
      return (w.el.dataset.template || 'box') + ' ' + w.el.querySelector('.brx-title').textContent + ': ' +
        w.el.textContent.slice(0, 200);
    }));
    throw new Error(`no window ${id}; open: ${shown.join(' | ')}`);
  }
}

async function idle(page) {
  await page.waitForFunction(() => !BRX.events.length && BRX.waiting && BRX.waiting.userInput, { timeout: 10000 });
}

async function canvasBox(page) {
  const main = await page.$('.brx-main canvas');
  return main.boundingBox();
}

// The desktop's text-fit rule, as the page draws it: a label wraps at words and holds its
// lines, a button, check box or radio button holds its text on one line.
async function overflowing(page, template) {
  return page.$$eval(`.brx-window[data-template="${template}"] .brx-control`, (els) => els.filter((el) => {
    if (el.classList.contains('brx-hidden')) return false;
    const text = el.matches('label') ? el.querySelector('span') : el;
    if (el.matches('button, div.brx-label')) return el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1;
    if (el.matches('label')) return text.offsetLeft + text.scrollWidth > el.clientWidth + 1;
    return false;
  }).map((el) => `${el.dataset.control} "${el.textContent}"`));
}

async function drivePage(session, steps, { touch = false } = {}) {
  const { page } = session;
  for (const s of steps) {
    if (s[0] === 'dialog') {
      await windowOf(page, s[1]);
      assert.deepEqual(await overflowing(page, s[1]), [], `texts that do not fit dialog ${s[1]}`);
      for (const [what, id, value] of s[2]) {
        const sel = `.brx-window[data-template="${s[1]}"] [data-control="${id}"]`;
        if (what === 'check') await page.click(`${sel} input`);
        if (what === 'text') { await page.click(sel, { clickCount: 3 }); await page.keyboard.type(value); }
        if (what === 'press') await page.click(sel);
        await idle(page);
      }
      continue;
    }
    await idle(page);
    const box = await canvasBox(page);
    const scale = box.width / (await page.$eval('.brx-main canvas', (c) => c.width));  // CSS pixels a client pixel
    // A quarter pixel in: a mouse position is floored, a touch position rounded.
    const at = (x, y) => [box.x + (x + 0.25) * scale, box.y + (y + 0.25) * scale];
    if (s[0] === 'click' || s[0] === 'dblclick') {
      const [x, y] = at(s[1], s[2]);
      if (touch) {
        await page.touchscreen.tap(x, y);
        if (s[0] === 'dblclick') await page.touchscreen.tap(x, y);
      } else {
        await page.mouse.click(x, y, { count: s[0] === 'dblclick' ? 2 : 1 });
      }
    } else if (s[0] === 'drag') {
      const [x1, y1] = at(s[1], s[2]), [x2, y2] = at(s[3], s[4]);
      if (touch) {
        await page.touchscreen.touchStart(x1, y1);
        await page.touchscreen.touchMove(x2, y2);
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(x1, y1);
        await page.mouse.down();
        await page.mouse.move(x2, y2);
        await page.mouse.up();
      }
    } else if (s[0] === 'menu' || s[0] === 'save') {
      await page.$eval(`.brx-main [data-id="${s[1]}"]`, (el) => el.click());
      if (s[0] === 'save') {
        await page.waitForSelector('.brx-files input.brx-files-name');
        await page.click('.brx-files input.brx-files-name', { clickCount: 3 });
        await page.keyboard.type(s[2]);
        await page.click('.brx-files button.brx-default');
        await waitForFile(path.join(session.downloads, s[2]));
      }
    }
    await idle(page);
  }
}

async function waitForFile(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  assert.ok(fs.existsSync(file), `${file} was downloaded`);
}

async function clientSize(page) {
  return page.evaluate(() => BRX.windows.get(BRX.order[0]).surfaceSize);
}

// The canvas's pixels as R, G, B bytes.
async function canvasRgb(page) {
  const rgba = await page.$eval('.brx-main canvas', (c) => {
    const [width, height] = BRX.windows.get(BRX.order[0]).surfaceSize;
    const d = c.getContext('2d').getImageData(0, 0, width, height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
  });
  return Buffer.from(rgba, 'base64');
}

// An 8-bit RGB or RGBA PNG's pixels as R, G, B bytes.
function pngRgb(file) {
  const b = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 3;
  const idat = [];
  while (at < b.length) {
    const len = b.readUInt32BE(at), type = b.toString('latin1', at + 4, at + 8), data = b.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3), prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, up = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
      const pred = [0, a, up, (a + up) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? up : c][f];
      row[i] = (src[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x) row.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    row.copy(prev);
  }
  return { width, height, rgb: out };
}

const move = [...startUp, ['dblclick', 302, 68], ['dblclick', 350, 68], ['drag', 316, 200, 360, 220]];

test('a move made with the mouse saves the same game as the desktop, and the canvas is its picture', async () => {
  const session = await openPage();
  try {
    await drivePage(session, [...move, ['save', 32774, 'mouse.kzs']]);
    assert.deepEqual(await overflowing(session.page, 102), [], 'texts that do not fit the main window');
    const size = await clientSize(session.page);
    const desk = playDesktop([...move, ['png', 'zoom1.png'], ['save', 32774, 'mouse.kzs'], ['menu', 32830],
                              ['png', 'zoom2.png']], size, 'mouse');
    assert.ok(fs.readFileSync(path.join(session.downloads, 'mouse.kzs')).equals(fs.readFileSync(path.join(desk, 'mouse.kzs'))),
              'the downloaded game is the desktop\'s');
    const shot1 = pngRgb(path.join(desk, 'zoom1.png'));
    assert.deepEqual([shot1.width, shot1.height], size);
    assert.ok((await canvasRgb(session.page)).equals(shot1.rgb), 'the canvas at 1 x is the desktop\'s picture');
    await drivePage(session, [['menu', 32830]]);
    await session.page.waitForFunction(() => BRX.windows.get(BRX.order[0]).zoomFactor === 2);
    await idle(session.page);
    assert.ok((await canvasRgb(session.page)).equals(pngRgb(path.join(desk, 'zoom2.png')).rgb), 'the canvas at 2 x too');
    assert.deepEqual(session.errors, []);
  } finally {
    await session.ctx.close();
  }
});

test('at a pixel ratio of 1.5 each client pixel is two whole screen pixels, and the picture is the same', async () => {
  const session = await openPage({ scale: 1.5 });
  try {
    await drivePage(session, move);
    const size = await clientSize(session.page);
    const desk = playDesktop([...move, ['png', 'shot.png']], size, 'ratio');
    assert.ok((await canvasRgb(session.page)).equals(pngRgb(path.join(desk, 'shot.png')).rgb));
    const shown = await session.page.$eval('.brx-main canvas', (c) => [c.getBoundingClientRect().width * devicePixelRatio,
                                                                     c.width, getComputedStyle(c).imageRendering]);
    assert.equal(shown[0], shown[1] * 2);
    assert.equal(shown[2], 'pixelated');
  } finally {
    await session.ctx.close();
  }
});

test('taps and a one-finger drag give the same record as the mouse', async () => {
  const session = await openPage({ touch: true });
  try {
    await drivePage(session, [...move, ['save', 32774, 'touch.kzs']], { touch: true });
    const desk = playDesktop([...move, ['save', 32774, 'touch.kzs']], await clientSize(session.page), 'touch');
    assert.ok(fs.readFileSync(path.join(session.downloads, 'touch.kzs')).equals(fs.readFileSync(path.join(desk, 'touch.kzs'))));
  } finally {
    await session.ctx.close();
  }
});

test('a saved game is in the program folder after a reload, and loads again', async () => {
  const ctx = await browser.createBrowserContext();
  try {
    const first = await openPage({ context: ctx });
    await drivePage(first, [...move, ['save', 32774, 'kept.kzs']]);
    await first.page.waitForFunction(() => BRX.synced > 0);
    await first.page.close();
    const second = await openPage({ context: ctx, hash: '' });
    const { page } = second;
    // The start-up prompt and open dialog again; Load then lists the kept game.
    await windowOf(page, 156);
    await page.click('.brx-window[data-template="156"] [data-control="1"]');
    await page.waitForSelector('.brx-files');
    await page.click('.brx-files input.brx-files-name', { clickCount: 3 });
    await page.keyboard.type('Demo.kzf');
    await page.click('.brx-files button.brx-default');
    for (;;) {
      await idle(page);
      const top = await page.evaluate(() => BRX.windows.get(BRX.order[BRX.order.length - 1]).el.dataset.template);
      if (top !== '156') break;
      await page.click('.brx-window[data-template="156"] [data-control="1"]');
    }
    await windowOf(page, 102);
    await idle(page);
    await page.$eval('.brx-main [data-id="32771"]', (el) => el.click());
    await page.waitForSelector('.brx-files');
    const listed = await page.$$eval('.brx-files .brx-line', (ls) => ls.map((l) => l.textContent));
    assert.ok(listed.includes('kept.kzs'), listed.join(', '));
    await page.click('.brx-files input.brx-files-name', { clickCount: 3 });
    await page.keyboard.type('kept.kzs');
    await page.click('.brx-files button.brx-default');
    // The game is open, and its second player is asked to identify himself.
    await windowOf(page, 154);
    assert.equal(await page.$eval('.brx-main .brx-title span', (t) => t.textContent), 'Demo: kept');
    assert.deepEqual(second.errors, []);
  } finally {
    await ctx.close();
  }
});

test('a module picked as two files, or dropped as a folder, is kept in the program folder', async () => {
  const folder = path.join(work, 'Other');
  fs.mkdirSync(folder, { recursive: true });
  // The demo's module under another name: its picture file is named inside it.
  fs.copyFileSync(path.join(desktopBin, 'modules', 'Demo.kzf'), path.join(folder, 'Other.kzf'));
  fs.copyFileSync(path.join(desktopBin, 'modules', 'Demo.KZG'), path.join(folder, 'Other.KZG'));
  const session = await openPage({ hash: '' });
  const { page } = session;
  try {
    await windowOf(page, 156);
    await page.click('.brx-window[data-template="156"] [data-control="1"]');
    await page.waitForSelector('.brx-files');
    const [chooser] = await Promise.all([page.waitForFileChooser(),
      page.$$eval('.brx-files button', (bs) => bs.find((b) => b.textContent.startsWith('From this device')).click())]);
    await chooser.accept([path.join(folder, 'Other.kzf'), path.join(folder, 'Other.KZG')]);
    await page.waitForFunction(() => document.querySelector('.brx-files input.brx-files-name').value === 'Other.kzf');
    const kept = await page.evaluate(() => FS.readdir('/brx/modules/'));
    assert.ok(kept.includes('Other.kzf') && kept.includes('Other.KZG'), kept.join(', '));
    // A drop of a folder's files on the page.
    await page.evaluate(async () => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array([1, 2, 3])], 'Dropped.kzg'));
      dt.items.add(new File([new Uint8Array([4, 5])], 'Dropped.kzf'));
      document.querySelector('.brx-files').dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true }));
    });
    await page.waitForFunction(() => FS.readdir('/brx/modules/').includes('Dropped.kzf'));
    await page.click('.brx-files input.brx-files-name', { clickCount: 3 });
    await page.keyboard.type('Other.kzf');
    await page.click('.brx-files button.brx-default');
    await windowOf(page, 156);
    assert.deepEqual(session.errors, []);
  } finally {
    await session.ctx.close();
  }
});

test('a move saved on the desktop replays in the page, pause windows, animation and all', async () => {
  const desk = playDesktop([...move, ['save', 32774, 'sent.kzs']], [800, 600], 'sent');
  const session = await openPage();
  const { page } = session;
  try {
    await drivePage(session, startUp);
    await page.evaluate((bytes) => FS.writeFile('/brx/Savedgames/sent.kzs', Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))),
                        fs.readFileSync(path.join(desk, 'sent.kzs')).toString('base64'));
    await page.$eval('.brx-main [data-id="32771"]', (el) => el.click());
    await page.waitForSelector('.brx-files');
    await page.click('.brx-files input.brx-files-name', { clickCount: 3 });
    await page.keyboard.type('sent.kzs');
    await page.click('.brx-files button.brx-default');
    // The second player identifies himself, then replays the first player's move.
    await windowOf(page, 154);
    await page.click('[data-control="1231"]');
    await page.keyboard.type('Bob');
    await page.click('[data-control="1233"]');
    await page.keyboard.type('pb');
    await page.click('.brx-window[data-template="154"] [data-control="1"]');
    await idle(page);
    const boxes = [];
    let pauses = 0, left = null;
    await page.$eval('.brx-main [data-id="32779"]', (el) => el.click());
    for (let i = 0; i < 60; ++i) {
      // Pause windows and boxes come while the replay's timers run: wait for the next one.
      await page.waitForFunction(() => BRX.order.length > 1 || (BRX.waiting && BRX.waiting.userInput && !BRX.events.length),
                                 { timeout: 10000 });
      await idle(page);
      const top = await page.evaluate(() => {
        const w = BRX.windows.get(BRX.order[BRX.order.length - 1]);
        return { template: w.el.dataset.template || '', text: w.el.textContent };
      });
      if (top.template === '168') {
        ++pauses;
        const at = await page.$eval('.brx-window[data-template="168"]', (w) => [w.offsetLeft, w.offsetTop]);
        if (pauses === 1) {
          // The pause window dragged by its title: the next pause opens where it was left.
          const bar = await (await page.$('.brx-window[data-template="168"] .brx-title')).boundingBox();
          await page.mouse.move(bar.x + 20, bar.y + 10);
          await page.mouse.down();
          await page.mouse.move(bar.x + 20 - 60, bar.y + 10 + 40);
          await page.mouse.up();
          left = await page.$eval('.brx-window[data-template="168"]', (w) => [w.offsetLeft, w.offsetTop]);
          assert.notDeepEqual(left, at);
        } else {
          assert.deepEqual(at, left, 'the pause window opens where it was left');
        }
        await page.click('.brx-window[data-template="168"] [data-control="1115"]');
      } else if (!top.template) {
        boxes.push(top.text);
        await page.click('.brx-box button');
        if (top.text.includes('End of Replay')) break;
      } else if (top.template !== '102') {
        await page.click(`.brx-window[data-template="${top.template}"] [data-control="1"]`);
      }
    }
    assert.ok(pauses >= 2, `${pauses} pauses`);
    assert.ok(boxes.some((t) => t.includes('End of Replay')), boxes.join(' | '));
    assert.deepEqual(session.errors, []);
  } finally {
    await session.ctx.close();
  }
});

test('the text save goes to the clipboard and loads back; a pinch zooms the map; F1 opens the help beside it', async () => {
  const ctx = await browser.createBrowserContext();
  await ctx.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const session = await openPage({ context: ctx, touch: true });
  const { page } = session;
  try {
    await drivePage(session, move);
    await page.$eval('.brx-main [data-id="32950"]', (el) => el.click());  // Copy Move as E-mail Text
    await idle(page);
    const text = await page.evaluate(() => navigator.clipboard.readText());
    const desk = playDesktop([...move, ['save', 32775, 'move.txt']], await clientSize(page), 'text');
    assert.equal(text.replace(/\r\n/g, '\n'), fs.readFileSync(path.join(desk, 'move.txt'), 'latin1').replace(/\r\n/g, '\n'));
    await page.$eval('.brx-main [data-id="32951"]', (el) => el.click());  // Load from Clipboard
    let loaded = false;  // the game's second player is asked for, as after every load
    for (let i = 0; i < 5; ++i) {
      await idle(page);
      const top = await page.evaluate(() => BRX.windows.get(BRX.order[BRX.order.length - 1]).el.dataset.template || 'box');
      if (top === '102') break;
      if (top === '154') {
        loaded = true;
        await page.click('[data-control="1231"]');
        await page.keyboard.type('Bob');
        await page.click('[data-control="1233"]');
        await page.keyboard.type('pb');
      }
      await page.click(top === 'box' ? '.brx-box button' : `.brx-window[data-template="${top}"] [data-control="1"]`);
    }
    assert.ok(loaded, 'the clipboard\'s game was loaded');

    // Two fingers moving apart: the zoom key, once for each step of the pinch.
    const box = await canvasBox(page);
    const cdp = await page.createCDPSession();
    const fingers = (d) => [{ x: box.x + 400 - d, y: box.y + 250 }, { x: box.x + 400 + d, y: box.y + 250 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(60) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction(() => BRX.windows.get(BRX.order[0]).zoomFactor === 2, { timeout: 5000 });

    await page.focus('.brx-main canvas');
    await page.keyboard.press('F1');
    await page.waitForFunction(() => /help\/.+\.html$/.test(document.querySelector('#brx-help iframe').src) &&
                                      getComputedStyle(document.getElementById('brx-help')).display !== 'none');

    // Send by E-mail: a mail link with the move in its body.
    await page.$eval('.brx-main [data-id="32952"]', (el) => el.click());
    for (let i = 0; i < 5 && !(await page.evaluate(() => BRX.mailUrl)); ++i) {
      await idle(page);
      const top = await page.evaluate(() => BRX.windows.get(BRX.order[BRX.order.length - 1]).el.dataset.template || 'box');
      if (top === 'box') await page.click('.brx-box button');
      else if (top !== '102') await page.click(`.brx-window[data-template="${top}"] [data-control="1"]`);
    }
    const mail = await page.evaluate(() => BRX.mailUrl || '');
    assert.match(mail, /^mailto:\?subject=.+&body=.+/);
    assert.deepEqual(session.errors, []);
  } finally {
    await ctx.close();
  }
});
