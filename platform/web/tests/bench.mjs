// The web build's speed and size against the desktop's, measured interleaved in one run
// (scripts/web.sh bench). Prints each ratio with its bound; not a test.
//
// BRX_DESKTOP_BIN, BRX_WEB_TOOL, BRX_WEB_PAGE as for the tests.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const desktopBin = process.env.BRX_DESKTOP_BIN;
const webTool = process.env.BRX_WEB_TOOL;
const pageRoot = process.env.BRX_WEB_PAGE;
const ROUNDS = Number(process.env.BRX_BENCH_ROUNDS || 9);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'brx-bench-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const report = (name, value, bound, unit = 'x') =>
  console.log(`${name}: ${value.toFixed(2)}${unit} (bound ${bound}${unit}) ${value <= bound ? 'held' : 'NOT HELD'}`);

function timed(command, args) {
  const t = process.hrtime.bigint();
  execFileSync(command, args, { cwd: work, stdio: ['ignore', 'ignore', 'inherit'] });
  return Number(process.hrtime.bigint() - t) / 1e6;
}

// 1. brx play on the largest module the formats allow (250 x 250, 32,767 units, a 6048 x 4675
// sheet): open, draw, picture, JSON, save; the same script through both builds, in turn.
function playLargest() {
  const module = path.join(work, 'Big.kzf');
  execFileSync(path.join(desktopBin, 'brx'), ['module', 'new', module, '--columns', '250', '--rows', '250',
    '--units', '32767', '--seed', '1']);
  const script = path.join(work, 'big.play');
  fs.writeFileSync(script, ['size 1024 700', 'click 400 200', 'key Right', 'key Down', `png ${work}/big.png`,
    `json ${work}/big.json`, `file ${work}/big.kzs`, 'menu 32774', ''].join('\n'));
  const desktop = [], web = [];
  for (let i = 0; i < ROUNDS; ++i) {
    desktop.push(timed(path.join(desktopBin, 'brx'), ['play', script, '--module', module, '--home', path.join(work, 'hd' + i)]));
    web.push(timed(process.execPath, [webTool, 'play', script, '--module', module, '--home', path.join(work, 'hw' + i)]));
  }
  console.log(`brx play, largest module: desktop ${median(desktop).toFixed(0)} ms, web ${median(web).toFixed(0)} ms`);
  report('web / desktop brx play of the largest module', median(web) / median(desktop), 3);
}

// 4. What a browser fetches: every file of the page, compressed.
function pageSize() {
  let raw = 0, packed = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const f = path.join(dir, e.name);
      if (e.isDirectory()) { walk(f); continue; }
      const bytes = fs.readFileSync(f);
      raw += bytes.length;
      packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
  };
  walk(pageRoot);
  console.log(`page files: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed (gzip -9)`);
  report('page files compressed', packed / 1e6, 2, ' MB');
}

async function inBrowser() {
  const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
  const server = http.createServer((req, res) => {
    let file = path.join(pageRoot, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (file.endsWith(path.sep)) file += 'index.html';
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({ executablePath: process.env.BRX_CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    // 2. The first painted window after the page's load began, each time with an empty
    // cache and empty storage (a new browser context).
    const firsts = [];
    for (let i = 0; i < ROUNDS; ++i) {
      const ctx = await browser.createBrowserContext();
      const page = await ctx.newPage();
      await page.setCacheEnabled(false);
      await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => {
          if (!window.__firstWindow && document.querySelector('.brx-window'))
            requestAnimationFrame(() => { window.__firstWindow = window.__firstWindow || performance.now(); });
        }).observe(document, { childList: true, subtree: true });
      });
      await page.setViewport({ width: 1280, height: 800 });
      await page.goto(origin + '#demo');
      await page.waitForFunction(() => window.__firstWindow, { timeout: 20000 });
      firsts.push(await page.evaluate(() => window.__firstWindow));
      await ctx.close();
    }
    console.log(`first painted window: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);
    report('first painted window after the load began', median(firsts) / 1000, 1.5, ' s');

    // 3. A full repaint of a 1920 x 1080 client: the map scrolled by a key, drawn, and on
    // the canvas; against the desktop's repaint of the same scrolls in brx play.
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.setViewport({ width: 1920, height: 1080 + 120 });
    await page.evaluateOnNewDocument(() => { window.BRX_FIXED_WALL_SECONDS = 1000000000; });
    await page.goto(origin + '#demo');
    for (const [id, press] of [[156, [1078, 1]], [156, [1]], [157, [1]]]) {
      await page.waitForFunction((t) => { const w = BRX.windows.get(BRX.order[BRX.order.length - 1]); return w && w.el.dataset.template === String(t) && BRX.waiting; }, { timeout: 5000 }, id)
        .catch(async (e) => { console.log(id, await page.evaluate(() => BRX.order.map((h) => BRX.windows.get(h).el.textContent.slice(0, 100)))); throw e; });
      for (const c of press) {
        await page.click(`.brx-window[data-template="${id}"] [data-control="${c}"]` + (c === 1078 ? ' input' : ''));
        await page.waitForFunction(() => !BRX.events.length && BRX.waiting);
      }
    }
    await page.waitForFunction(() => BRX.order.length && BRX.windows.get(BRX.order[BRX.order.length - 1]).el.dataset.template === '154');
    await page.click('.brx-window[data-template="154"] [data-control="1231"]');
    await page.keyboard.type('Alice');
    await page.click('.brx-window[data-template="154"] [data-control="1233"]');
    await page.keyboard.type('pa');
    await page.click('.brx-window[data-template="154"] [data-control="1"]');
    await page.waitForFunction(() => BRX.order.length === 2 && BRX.waiting && BRX.waiting.userInput);
    await page.click('.brx-window[data-template="156"] [data-control="1"]');
    await page.waitForFunction(() => BRX.order.length === 1 && BRX.waiting && BRX.waiting.userInput);
    // Each repaint is a size change (1920 x 1080, then one row less) on both sides: the
    // program draws the whole client; the page's also goes onto the canvas, inside the
    // event's own handler.
    const REPAINTS = 40;
    const repaint = async () => page.evaluate((n) => {
      const handle = BRX.order[0];
      const before = BRX.painted;
      const t = performance.now();
      for (let k = 0; k < n; ++k) BRX.post({ type: 11, handle, a: 1920, b: 1080 - (k % 2) });
      return [(performance.now() - t) / n, BRX.painted - before];
    }, REPAINTS);
    const zoom = await page.evaluate(() => BRX.windows.get(BRX.order[0]).zoomFactor);
    console.log(`(the page shows the map at ${zoom} x)`);
    const script = (n) => {
      const file = path.join(work, `repaint${n}.play`);
      // At the page's zoom.
      const lines = ['dialog 156', '  check 1078 on', '  press 1', 'end', ...(zoom === 2 ? ['menu 32830'] : []), 'size 1920 1079'];
      for (let k = 0; k < n; ++k) lines.push(`size 1920 ${1080 - (k % 2)}`);
      fs.writeFileSync(file, lines.join('\n') + '\n');
      return file;
    };
    const none = script(0), some = script(REPAINTS);
    const playArgs = (s, i) => ['play', s, '--module', path.join(desktopBin, 'modules', 'Demo.kzf'), '--game',
      path.join(desktopBin, 'Savedgames', 'Demo.kzs'), '--home', path.join(work, 'rp' + i + path.basename(s))];
    const web = [], desk = [];
    const size = [1920, 1080];
    for (let i = 0; i < ROUNDS; ++i) {
      const [perRepaint, painted] = await repaint();
      if (painted < REPAINTS) console.log(`(only ${painted} pictures for ${REPAINTS} repaints)`);
      web.push(perRepaint);
      desk.push((timed(path.join(desktopBin, 'brx'), playArgs(some, i)) - timed(path.join(desktopBin, 'brx'), playArgs(none, i))) / REPAINTS);
    }
    // What the browser alone takes to put one 1920 x 1080 picture on the canvas.
    const put = await page.evaluate((n) => {
      const c = BRX.windows.get(BRX.order[0]).canvas;
      const image = new ImageData(new Uint8ClampedArray(1920 * 1080 * 4), 1920, 1080);
      const t = performance.now();
      for (let k = 0; k < n; ++k) c.getContext('2d').putImageData(image, 0, 0);
      c.getContext('2d').getImageData(0, 0, 1, 1);
      return (performance.now() - t) / n;
    }, REPAINTS);
    console.log(`(of which the browser's putImageData of the whole canvas: ${put.toFixed(2)} ms)`);
    console.log(`repaint of a ${size[0]} x ${size[1]} client: web ${median(web).toFixed(2)} ms, desktop ${median(desk).toFixed(2)} ms`);
    report('web / desktop full repaint', median(web) / Math.max(median(desk), 0.01), 4);
    await ctx.close();
  } finally {
    await browser.close();
    server.close();
  }
}

playLargest();
pageSize();
await inBrowser();
fs.rmSync(work, { recursive: true, force: true });
