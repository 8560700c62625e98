// The browser's present benchmark: node bench-present.js BUILD_WEB [RUNS]
// opens bench.html of BUILD_WEB in headless Chromium RUNS times (3 unless
// told) and prints each figure's median over the runs beside its floor from
// the same runs and its goal, as a Markdown table. Also the time from
// navigation to the game's first frame on the canvas, and the page's sizes.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch} = require('./browser.js');

const GOALS = {unchanged: 100, play: 500};  // µs per frame at 1280 x 1024
const NAMES = {unchanged: 'Unchanged frame', play: 'Typical play frame (level 1, the player walking)',
               allChanged: 'Every pixel changed (a scroll, the title)'};

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One run of the benchmark page: its results come as a console line (the page
// is busy while it measures, and is not asked anything meanwhile).
async function benchmarkRun(browser, address) {
  const page = await browser.newPage();
  const line = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no results within 180 s')), 180000);
    page.on('console', (message) => {
      const text = message.text();
      if (!text.startsWith('grottix-bench ')) return;
      clearTimeout(timer);
      resolve(text.substring('grottix-bench '.length));
    });
  });
  await page.goto(address + 'bench.html');
  const result = JSON.parse(await line);
  await page.close();
  if (result.error) throw new Error(result.error);
  return result;
}

// From navigation to the first frame of the title on the canvas: the form is
// confirmed as soon as it shows, and the time it waited for the key is taken
// off (every time is read in the page).
async function firstFrame(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.evaluateOnNewDocument(() => {
    window.marks = {};
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
      if (!window.marks.frame) window.marks.frame = performance.now();
      return put.apply(this, arguments);
    };
    addEventListener('keydown', () => { if (!window.marks.key) window.marks.key = performance.now(); }, true);
    const seen = new MutationObserver(() => {
      if (!window.marks.form && document.querySelector('form.dialog')) window.marks.form = performance.now();
    });
    document.addEventListener('DOMContentLoaded', () => seen.observe(document.body, {childList: true, subtree: true}));
  });
  await page.goto(address);
  await page.waitForSelector('form.dialog');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.marks.frame, {timeout: 20000});
  const marks = await page.evaluate(() => window.marks);
  await page.close();
  return {formShown: marks.form, firstFrame: marks.form + (marks.frame - marks.key)};
}

async function main() {
  const folder = process.argv[2];
  const runs = Number(process.argv[3] || 3);
  const {server, address} = await serve(folder);
  const browser = await launch();
  try {
    const results = [];
    for (let i = 0; i < runs; i++) results.push(await benchmarkRun(browser, address));
    const starts = [];
    for (let i = 0; i < 5; i++) starts.push(await firstFrame(browser, address));
    const floor = median(results.flatMap((r) => [r.floor, r.floorAgain]));
    console.log(`Chromium ${(await browser.version()).replace(/^[^/]*\//, '')}, headless, no GPU; ${runs} runs, ` +
                `medians of batch means\n`);
    console.log('| PresentFrame, 1280 × 1024 | Median | Floor: copy of the 32-bit frame | Ratio | Goal |');
    console.log('|---|---|---|---|---|');
    for (const key of ['unchanged', 'play', 'allChanged']) {
      const value = median(results.map((r) => r[key]));
      const goal = GOALS[key] ? `≤ ${GOALS[key] / 1000} ms ${value <= GOALS[key] ? '(met)' : '(missed)'}` : '—';
      console.log(`| ${NAMES[key]} | ${(value / 1000).toFixed(3)} ms | ${(floor / 1000).toFixed(3)} ms | ` +
                  `${(value / floor).toFixed(2)} × | ${goal} |`);
    }
    const wasm = fs.readFileSync(path.join(folder, 'grottix.wasm'));
    const js = fs.readFileSync(path.join(folder, 'grottix.js'));
    console.log(`\ngrottix.wasm ${(wasm.length / 1024).toFixed(0)} KB (${(zlib.gzipSync(wasm, {level: 9}).length / 1024).toFixed(0)} KB gzipped), ` +
                `grottix.js ${(js.length / 1024).toFixed(0)} KB (${(zlib.gzipSync(js, {level: 9}).length / 1024).toFixed(0)} KB gzipped)`);
    console.log(`From navigation to the form: ${median(starts.map((s) => s.formShown)).toFixed(0)} ms; ` +
                `to the first frame, the form's wait taken off: ${median(starts.map((s) => s.firstFrame)).toFixed(0)} ms ` +
                `(medians of ${starts.length} loads)`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
