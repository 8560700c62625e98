// The page as a player meets it, in headless Chromium: node page-tests.js NAME BUILD_WEB [ARTEFACTS]
// runs the scenario NAME against the page in BUILD_WEB (each scenario is a
// test of its own in CTest) and keeps its screenshots in ARTEFACTS.
// Everything is told from outside: the form's controls, the canvas's pixels,
// the keys a player presses and a stand-in pad (navigator.getGamepads
// replaced before the page loads).
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {serve, launch} = require('./browser.js');

const [, , scenarioName, buildFolder, artefactFolder] = process.argv;
const GOLDEN = path.join(__dirname, '..', 'render', 'golden');
const CELL = 32;
const FIRST_RUN = ['800 x 600-8bits', 'One player', 'Normal rules', 'Nobody. Thanks.', 'Level 1, the Tutorial',
                   ' 1', ' 1'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the page ----------------------------------------------------------------

// A new page at `viewport`, with `before` run in it before the page's own scripts.
async function openPage(context, address, {viewport = {width: 1024, height: 768}, before = null, arg} = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before, arg);
  await page.goto(address);
  await page.waitForSelector('form.dialog', {timeout: 15000});
  return page;
}

// The dialog's lists in the order of their settings keys.
const LIST_IDS = [1009, 1012, 1013, 1014, 1015, 1030, 1031];

// The form's lists (the selected item's text, '' for none) and the check box.
function formChoices(page) {
  return page.evaluate((ids) => ({
    lists: ids.map((id) => document.querySelector(`form.dialog select[data-control="${id}"]`)).map((s) =>
      s.selectedIndex < 0 ? '' : s.options[s.selectedIndex].textContent),
    trainer: document.querySelector('form.dialog input[type=checkbox]').checked,
    focused: document.activeElement && document.activeElement.textContent,
  }), LIST_IDS);
}

// The list labelled `label` set to the item `text`, as a player picks it.
async function choose(page, label, text) {
  const id = await page.evaluate((label) => {
    const l = [...document.querySelectorAll('form.dialog label')].find((l) => l.textContent === label);
    return l && l.htmlFor;
  }, label);
  assert.ok(id, `no list labelled "${label}"`);
  const value = await page.evaluate((id, text) => {
    const option = [...document.getElementById(id).options].find((o) => o.textContent === text);
    return option && option.value;
  }, id, text);
  assert.ok(value !== undefined, `no item "${text}" in "${label}"`);
  await page.select('#' + id, value);
}

// The canvas's pixels in a rectangle, RGBA.
async function pixels(page, x, y, width, height) {
  const data = await page.evaluate((x, y, width, height) => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(x, y, width, height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  }, x, y, width, height);
  return Buffer.from(data, 'base64');
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return {width: canvas.width, height: canvas.height, shown: getComputedStyle(canvas).display !== 'none'};
  });
}

// Thousandths of the canvas that are not black: the title picture about a
// tenth, the level intro's lines of text almost nothing, the cave most of it.
async function lit(page) {
  const {width, height, shown} = await canvasSize(page);
  if (!shown) return -1;
  const data = await pixels(page, 0, 0, width, height);
  let count = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) count++;
  return Math.floor(count * 1000 / (width * height));
}

async function waitForPhase(page, name, least, most, seconds) {
  let last = -1;
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
    last = await lit(page);
    if (last >= least && last <= most) return;
  }
  throw new Error(`no ${name} within ${seconds} s (the canvas ${last} thousandths lit)`);
}

// From the form to play: Enter, the title, the level intro, the cave.
async function playFromForm(page) {
  await page.keyboard.press('Enter');
  await waitForPhase(page, 'title', 40, 400, 10);
  await waitForPhase(page, 'level intro', 0, 10, 10);
  await waitForPhase(page, 'play', 500, 1000, 10);
}

async function shot(page, name) {
  if (!artefactFolder) return;
  fs.mkdirSync(artefactFolder, {recursive: true});
  await page.screenshot({path: path.join(artefactFolder, `${scenarioName}-${name}.png`)});
}

// Holds `code` for `ms`.
async function hold(page, code, ms) {
  await page.keyboard.down(code);
  await sleep(ms);
  await page.keyboard.up(code);
}

// Cells of the view that are dirt (the picture of the dirt cell at view
// column 5, row 5 of the first cave), as "column,row".
async function dirtCells(page) {
  const {width, height} = await canvasSize(page);
  const data = await pixels(page, 0, 0, width, height);
  const cellAt = (column, row) => {
    const rows = [];
    for (let y = 0; y < CELL; y++) {
      const start = ((row * CELL + y) * width + column * CELL) * 4;
      rows.push(data.subarray(start, start + CELL * 4));
    }
    return Buffer.concat(rows);
  };
  const dirt = cellAt(5, 6);  // view cell (5, 5): screen row 6, below the status bar
  const cells = new Set();
  for (let row = 1; row < Math.floor(height / CELL); row++)
    for (let column = 0; column < Math.floor(width / CELL); column++)
      if (cellAt(column, row).equals(dirt)) cells.add(`${column},${row}`);
  return cells;
}

// How many dirt cells were dug while `act` ran.
async function dugWhile(page, act) {
  const before = await dirtCells(page);
  await act();
  await sleep(600);
  const after = await dirtCells(page);
  return [...before].filter((cell) => !after.has(cell)).length;
}

// Keeps the settings as a file whose bytes are `ini`, before the page loads.
function storedSettings(ini) {
  return 'grottix-settings-1:' + Buffer.from(ini, 'latin1').toString('base64');
}

// ---- the stand-in pad ----------------------------------------------------------

// Replaces navigator.getGamepads before the page loads: one standard pad whose
// axes and pressed buttons the test sets through window.standInPad, and which
// shows itself only once `appearsAfter` ms have passed (as a real pad appears
// only after its first button press). A pad that `vibrates` writes down what
// it is asked to play; one that does not has no vibrationActuator at all.
function standInPad({appearsAfter, vibrates}) {
  const start = performance.now();
  window.standInPad = {axes: [0, 0, 0, 0], pressed: [], rumbles: []};
  const buttons = () => Array.from({length: 17}, (_, i) => {
    const down = window.standInPad.pressed.includes(i);
    return {pressed: down, touched: down, value: down ? 1 : 0};
  });
  const pad = {
    get id() { return 'Stand-in pad (STANDARD GAMEPAD)'; }, index: 0, connected: true, mapping: 'standard',
    get axes() { return window.standInPad.axes.slice(); }, get buttons() { return buttons(); },
    get timestamp() { return performance.now(); },
  };
  if (vibrates) {
    pad.vibrationActuator = {
      playEffect(type, params) {
        window.standInPad.rumbles.push({type, at: performance.now(), ...params});
        return Promise.resolve('complete');
      },
      reset() {
        window.standInPad.rumbles.push({type: 'reset', at: performance.now()});
        return Promise.resolve('complete');
      },
    };
  }
  navigator.getGamepads = () => [performance.now() - start >= appearsAfter ? pad : null, null, null, null];
}

// Replaces requestAnimationFrame before the page loads with the refreshes of a
// display of `rate` Hz, and counts the refreshes in which the page put
// anything on the canvas (window.framesShown), with the refreshes from each
// such one to the next (window.refreshGaps: how often each gap came). As on a
// display, a refresh comes once and not before its time: a request is
// answered at the first refresh after the last one that came, a millisecond
// late at most (setTimeout takes whole milliseconds: cut short, the wait would
// end before the refresh, and a request in that fraction would be given the
// same refresh again, a frame put one refresh after the one before).
function displayOfRate(rate) {
  const period = 1000 / rate;
  let refresh = 0, shownIn = -1;  // the last refresh that came, and the last one the page put a frame onto
  window.framesShown = 0;
  window.refreshGaps = {};
  window.requestAnimationFrame = (callback) => {
    const now = performance.now();
    const next = Math.max(Math.floor(now / period) + 1, refresh + 1);
    return setTimeout(() => { refresh = next; callback(next * period); }, Math.ceil(next * period - now));
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (shownIn !== refresh) {
      if (shownIn >= 0) window.refreshGaps[refresh - shownIn] = (window.refreshGaps[refresh - shownIn] || 0) + 1;
      shownIn = refresh;
      window.framesShown++;
    }
    return put.apply(this, arguments);
  };
}

// ---- the scenarios -------------------------------------------------------------

// A page of `address` that the program cannot run in: `files` answers some of
// the page's files differently (a name to a status, or to a status and the
// bytes to answer), `before` runs before the page's scripts. Answers the page
// once a notice shows, with the errors it had.
async function openFailingPage(context, address, {files = {}, before = null, arg, then = null} = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({width: 1024, height: 768});
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.replace(/^\/$/, '/index.html').slice(1);
    const answer = files[name];
    if (answer === undefined) request.continue();
    else if (typeof answer === 'number') request.respond({status: answer, body: ''});
    else request.respond(answer);
  });
  if (before) await page.evaluateOnNewDocument(before, arg);
  await page.goto(address);
  if (then) await then(page);
  await page.waitForSelector('#notices .notice', {timeout: 15000});
  return page;
}

// The notices shown: caption, text, role, and whether the focus is on OK.
function notices(page) {
  return page.evaluate(() => [...document.querySelectorAll('#notices .notice')].map((n) => ({
    caption: n.querySelector('.caption').textContent, text: n.querySelector('p').textContent,
    role: n.getAttribute('role'), okFocused: document.activeElement === n.querySelector('button'),
  })));
}

const scenarios = {
  // First visit: the form with the first-run values and the button focused;
  // Enter plays the first cave at 800 x 600 and keeps the choices.
  async FirstVisitPlaysTheFirstCave(context, address) {
    const page = await openPage(context, address);
    await shot(page, 'form');
    const form = await formChoices(page);
    assert.deepStrictEqual(form.lists, FIRST_RUN);
    assert.strictEqual(form.trainer, false);
    assert.strictEqual(form.focused, '->  Back to the caves !  <-');
    await playFromForm(page);
    await shot(page, 'play');
    const size = await canvasSize(page);
    assert.deepStrictEqual([size.width, size.height], [800, 600]);
    const stored = await page.evaluate(() => localStorage.getItem('Grottix.ini'));
    assert.strictEqual(stored, storedSettings('[Prefs]\nScreen=1\nPlayers=0\nRules=0\nJoystick=0\nLevelNumber=0\n' +
                                              'TrainerMode=0\nBoulderSpeed=0\nWorldSpeed=0\n'));
    const cursor = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor);
    assert.strictEqual(cursor, 'none', 'the pointer is hidden over the game');
    return page;
  },

  // The first frame of play against the golden frames, in the smallest and the
  // largest size: every cell that does not move, and the status bar's
  // diamonds-needed digits, pixel for pixel.
  async PlayMatchesTheGoldenFrames(context, address) {
    for (const [item, width, height] of [['640 x 480-8bits', 640, 480], ['1280 x 1024-8bits', 1280, 1024]]) {
      const page = await openPage(context, address, {viewport: {width: 1400, height: 1200}});
      await choose(page, 'Screen resolution', item);
      await playFromForm(page);
      const size = await canvasSize(page);
      assert.deepStrictEqual([size.width, size.height], [width, height]);
      const golden = fs.readFileSync(path.join(GOLDEN, `golden-${width}x${height}.png`)).toString('base64');
      const result = await page.evaluate(async (golden, cell) => {
        const picture = new Image();
        picture.src = 'data:image/png;base64,' + golden;
        await picture.decode();
        const canvas = document.getElementById('screen');
        const scratch = document.createElement('canvas');
        scratch.width = canvas.width;
        scratch.height = canvas.height;
        const context = scratch.getContext('2d');
        context.drawImage(picture, 0, 0);
        const want = context.getImageData(0, 0, canvas.width, canvas.height).data;
        const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const same = (x, y, w, h) => {
          for (let row = y; row < y + h; row++)
            for (let i = (row * canvas.width + x) * 4; i < (row * canvas.width + x + w) * 4; i++)
              if (want[i] !== got[i]) return false;
          return true;
        };
        let cells = 0, equal = 0;
        for (let y = 0; y < canvas.height; y += cell)
          for (let x = 0; x < canvas.width; x += cell, cells++) if (same(x, y, cell, cell)) equal++;
        // The status bar of the largest size puts the digits where they are checked.
        return {cells, equal, digits: canvas.width < 1280 || same(304, 0, 96, 32),
                dirt: same(160, 192, 32, 32) && same(384, 448, 32, 32)};
      }, golden, CELL);
      await shot(page, `play-${width}x${height}`);
      assert.ok(result.dirt, `${width} x ${height}: the dirt cells differ from the golden frame`);
      assert.ok(result.digits, `${width} x ${height}: the diamonds-needed digits differ from the golden frame`);
      assert.ok(result.equal >= result.cells * 0.9,
                `${width} x ${height}: only ${result.equal} of ${result.cells} cells as in the golden frame`);
      await page.close();
    }
  },

  // The arrows move player 1 (to the right along the cave's top row, where
  // nothing falls); the keypad does nothing with one player. The game's keys do
  // nothing else on the page (no scrolling), other keys stay the browser's, and
  // a key held while the page loses the focus is let go.
  async ArrowsMovePlayerOne(context, address) {
    const page = await openPage(context, address);
    await playFromForm(page);
    await page.evaluate(() => {
      window.keysTaken = {};
      document.addEventListener('keydown', (event) => { window.keysTaken[event.code] = event.defaultPrevented; });
    });
    assert.strictEqual(await dugWhile(page, () => hold(page, 'Numpad2', 400)), 0, 'the keypad moved someone');
    assert.ok(await dugWhile(page, () => hold(page, 'ArrowRight', 400)) >= 1, 'the right arrow dug nothing');
    await shot(page, 'moved');
    await page.keyboard.press('KeyA');
    assert.deepStrictEqual(await page.evaluate(() => window.keysTaken), {Numpad2: true, ArrowRight: true, KeyA: false});
    await page.keyboard.down('ArrowRight');
    await sleep(150);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await sleep(300);  // the step the key latched
    assert.strictEqual(await dugWhile(page, () => sleep(1000)), 0, 'the right arrow stayed held after the focus went');
    await page.keyboard.up('ArrowRight');
    return page;
  },

  // With two players the keypad moves player 2, with Num Lock on or off (the
  // key's code is the same either way).
  async KeypadMovesPlayerTwo(context, address) {
    const page = await openPage(context, address);
    await choose(page, 'Number of players', 'Two players');
    await playFromForm(page);
    assert.ok(await dugWhile(page, () => hold(page, 'Numpad2', 400)) >= 1, 'keypad 2 dug nothing');
    await shot(page, 'moved');
    return page;
  },

  // A stand-in pad given to player 1 steers with its stick, and with its d-pad
  // while the stick is centred; the arrows do nothing for the pad's owner. This
  // pad cannot vibrate: the page does without.
  async PadMovesThePlayer(context, address) {
    const page = await openPage(context, address, {before: standInPad, arg: {appearsAfter: 0, vibrates: false}});
    await choose(page, 'Joystick is used by ...', 'Player 1');
    await playFromForm(page);
    assert.strictEqual(await dugWhile(page, () => hold(page, 'ArrowDown', 400)), 0, 'the arrows moved the pad\'s player');
    const stick = await dugWhile(page, async () => {
      await page.evaluate(() => { window.standInPad.axes[1] = 0.9; });
      await sleep(300);
      await page.evaluate(() => { window.standInPad.axes[1] = 0; });
    });
    assert.ok(stick >= 1, 'the stick pushed down dug nothing');
    const dpad = await dugWhile(page, async () => {
      await page.evaluate(() => { window.standInPad.pressed = [15]; });  // the d-pad's right
      await sleep(600);
      await page.evaluate(() => { window.standInPad.pressed = []; });
    });
    assert.ok(dpad >= 1, 'the d-pad dug nothing');
    return page;
  },

  // A pad that shows itself only during play (as a real one does after its
  // first button press) is taken up there: until then the arrows steer player
  // 1, from then on the pad does, and it feels the effects' three moments as
  // rumble: both motors at the effects' strength (0.2 s, Bounce), then the
  // large one fading out over the second (Explode), then quiet.
  async PadShownLateIsTakenUp(context, address) {
    const page = await openPage(context, address, {before: standInPad, arg: {appearsAfter: 11000, vibrates: true}});
    await choose(page, 'Joystick is used by ...', 'Player 1');
    await playFromForm(page);
    assert.ok(await dugWhile(page, () => hold(page, 'ArrowRight', 400)) >= 1, 'no pad yet, and the arrows dug nothing');
    await page.waitForFunction(() => performance.now() > 11000, {timeout: 15000});
    await sleep(1500);
    assert.strictEqual(await dugWhile(page, () => hold(page, 'ArrowRight', 400)), 0, 'the arrows still steer the pad\'s owner');
    const stick = await dugWhile(page, async () => {
      await page.evaluate(() => { window.standInPad.axes[0] = 0.9; });
      await sleep(400);
      await page.evaluate(() => { window.standInPad.axes[0] = 0; });
    });
    assert.ok(stick >= 1, 'the pad shown late does not steer');
    const rumbles = await page.evaluate(() => window.standInPad.rumbles);
    assert.ok(rumbles.length >= 3, `rumbles: ${JSON.stringify(rumbles)}`);
    const [first] = rumbles;
    assert.strictEqual(first.type, 'dual-rumble');
    assert.ok(Math.abs(first.strongMagnitude - 0.75) < 0.01 && Math.abs(first.weakMagnitude - 0.75) < 0.01,
              `the first rumble: ${JSON.stringify(first)}`);
    assert.ok(first.duration > 0 && first.duration <= 1000, `the first rumble: ${JSON.stringify(first)}`);
    const fading = rumbles.filter((r) => r.type === 'dual-rumble' && r.weakMagnitude === 0);
    assert.ok(fading.length >= 2 && fading.every((r, i) => i === 0 || r.strongMagnitude < fading[i - 1].strongMagnitude),
              `the large motor does not fade: ${JSON.stringify(fading)}`);
    assert.strictEqual(rumbles[rumbles.length - 1].type, 'reset', 'the motors were not stopped');
    // However late a pass comes, what it sends ends where the effects do, a second after they began.
    const late = rumbles.filter((r) => r.type === 'dual-rumble' && r.at + r.duration > first.at + 1100);
    assert.deepStrictEqual(late, [], 'rumble asked for past the effects\' second');
    return page;
  },

  // A short press of Escape costs a life: the cave's intro comes again, and the game goes on.
  async ShortEscapeCostsALife(context, address) {
    const page = await openPage(context, address);
    await playFromForm(page);
    await hold(page, 'Escape', 60);
    await waitForPhase(page, 'level intro after the lost life', 0, 10, 10);
    await waitForPhase(page, 'play again', 500, 1000, 10);
    assert.strictEqual(await page.evaluate(() => document.body.classList.contains('ended')), false);
    return page;
  },

  // Held, Escape ends the game: the end screen, and "Play again" brings the form back.
  async HeldEscapeShowsTheEndScreen(context, address) {
    const page = await openPage(context, address);
    await playFromForm(page);
    await page.keyboard.down('Escape');
    await page.waitForSelector('#end', {visible: true, timeout: 5000});
    await page.keyboard.up('Escape');
    await shot(page, 'end');
    assert.strictEqual((await canvasSize(page)).shown, false);
    await page.click('#play-again');
    await page.waitForSelector('form.dialog', {timeout: 15000});
    return page;
  },

  // A program that cannot run, or stops on a fault, says why in the page, once,
  // as an alert over the end screen (not an empty page); OK (clicked or Enter)
  // takes the notice away and leaves the focus on Play again.
  async FailuresAreShownInThePage(context, address) {
    const index = fs.readFileSync(path.join(buildFolder, 'index.html'), 'utf8');
    assert.ok(/<canvas[^]*?<\/canvas>/.test(index));
    // A trap in WebAssembly code, thrown from a timer as the program's traps reach the page.
    const trapWhilePlaying = async (page) => {
      await page.waitForSelector('form.dialog', {timeout: 15000});
      await playFromForm(page);
      await page.evaluate(() => {
        const code = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 7, 8, 1, 4, 116, 114,
                                     97, 112, 0, 0, 10, 5, 1, 3, 0, 0, 11]);
        const trap = new WebAssembly.Instance(new WebAssembly.Module(code)).exports.trap;
        setTimeout(trap, 0);
      });
    };
    const cases = [
      ['a page without its canvas', {files: {'index.html': {status: 200, contentType: 'text/html',
                                                             body: index.replace(/<canvas[^]*?<\/canvas>/, '')}}},
       'grottix: no display to show the game on: the page has no canvas to show the game on'],
      ['grottix.wasm missing', {files: {'grottix.wasm': 404}},
       'Could not load the game: grottix.wasm was not found (HTTP 404)'],
      ['grottix.wasm damaged', {files: {'grottix.wasm': {status: 200, contentType: 'application/wasm',
                                                         body: Buffer.from('not a program')}}},
       /^Could not load the game: grottix\.wasm is not a program this browser can run \(.+\)$/],
      ['grottix.js missing', {files: {'grottix.js': 404}}, 'Could not load the game: grottix.js was not found'],
      ['no WebAssembly', {before: () => { delete window.WebAssembly; }},
       'Could not load the game: this browser runs no WebAssembly'],
      ['a canvas without 2D drawing', {
        before: () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === '2d' ? null : getContext.call(this, kind, ...rest);
          };
        },
        then: async (page) => {
          await page.waitForSelector('form.dialog', {timeout: 15000});
          await page.keyboard.press('Enter');
        }},
       "Could not draw the game: the browser gives the page's canvas no 2D drawing"],
      ['a trap while playing', {then: trapWhilePlaying}, 'The game stopped on a fault: unreachable'],
    ];
    for (const [[what, how, text], i] of cases.map((c, i) => [c, i])) {
      const page = await openFailingPage(context, address, how);
      await page.waitForSelector('#end', {visible: true, timeout: 5000});
      await sleep(300);  // anything the failure brings after it has come
      await shot(page, `notice-${i + 1}`);
      const shown = await notices(page);
      assert.strictEqual(shown.length, 1, `${what}: ${JSON.stringify(shown)}`);
      assert.deepStrictEqual([shown[0].caption, shown[0].role, shown[0].okFocused], ['Error', 'alert', true], what);
      if (typeof text === 'string') assert.strictEqual(shown[0].text, text, what);
      else assert.match(shown[0].text, text, what);
      const canvasShown = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        return !!canvas && getComputedStyle(canvas).display !== 'none';
      });
      assert.strictEqual(canvasShown, false, `${what}: the canvas is still shown`);
      if (i % 2) await page.keyboard.press('Enter');
      else await page.click('#notices .notice button');
      const after = await page.evaluate(() => ({
        left: document.querySelectorAll('#notices .notice').length,
        focused: document.activeElement && document.activeElement.id,
      }));
      assert.deepStrictEqual(after, {left: 0, focused: 'play-again'}, what);
      await page.close();
    }
  },

  // Closing the form ends the program as closing the dialog does: nothing is
  // written, and the end screen shows.
  async ClosingTheFormEnds(context, address) {
    const page = await openPage(context, address);
    await page.click('form.dialog button.close');
    await page.waitForSelector('#end', {visible: true, timeout: 5000});
    assert.strictEqual(await page.evaluate(() => localStorage.getItem('Grottix.ini')), null);
    return page;
  },

  // The choices confirmed are those the form shows after a reload; Escape
  // leaves the form as it is, and the link opens the maker's page in a new tab.
  async ReloadShowsTheSavedChoices(context, address) {
    const page = await openPage(context, address);
    await choose(page, 'Types of rules', 'Extended rules');
    await choose(page, 'Directly play ...', 'Level 3');
    await choose(page, 'World speed', '10');
    await page.click('form.dialog input[type=checkbox]');
    await page.keyboard.press('Escape');
    assert.ok(await page.$('form.dialog'), 'Escape closed the form');
    const opened = context.waitForTarget((target) => target.url().startsWith('https://grottix.example.org/'),
                                         {timeout: 5000});
    await page.click('form.dialog a.link');
    await opened;
    await page.bringToFront();
    await page.click('form.dialog button.confirm');
    await waitForPhase(page, 'title', 40, 400, 10);
    await page.reload();
    await page.waitForSelector('form.dialog', {timeout: 15000});
    const form = await formChoices(page);
    assert.deepStrictEqual(form.lists, ['800 x 600-8bits', 'One player', 'Extended rules', 'Nobody. Thanks.',
                                        'Level 3', ' 1', '10']);
    assert.strictEqual(form.trainer, true);
    return page;
  },

  // Whatever else is kept under the settings' name reads as no file: the
  // first-run values, and the page goes on.
  async GarbageInStorageGivesTheDefaults(context, address) {
    const garbage = ['not ours at all', 'grottix-settings-1:%%% not base64 %%%',
                     storedSettings('\u0000\u00ff\u00fe binary junk [Prefs\r\n==='), ''];
    for (const value of garbage) {
      const page = await openPage(context, address, {
        before: (value) => { if (!sessionStorage.getItem('set')) { localStorage.setItem('Grottix.ini', value); sessionStorage.setItem('set', '1'); } },
        arg: value});
      const form = await formChoices(page);
      assert.deepStrictEqual(form.lists, FIRST_RUN, `after ${JSON.stringify(value)}`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  },

  // A kept file of the dialog's own: a value outside its list leaves the list
  // without a selection, and confirming writes -1 for it.
  async ValuesOutsideTheListsShowNoSelection(context, address) {
    const ini = '[Prefs]\nScreen=7\nPlayers=1\nRules=0\nJoystick=0\nLevelNumber=2\nTrainerMode=0\nBoulderSpeed=3\nWorldSpeed=4\n';
    const page = await openPage(context, address, {
      before: (value) => { if (!sessionStorage.getItem('set')) { localStorage.setItem('Grottix.ini', value); sessionStorage.setItem('set', '1'); } },
      arg: storedSettings(ini)});
    const form = await formChoices(page);
    assert.deepStrictEqual(form.lists, ['', 'Two players', 'Normal rules', 'Nobody. Thanks.', 'Level 3', ' 4', ' 5']);
    await page.keyboard.press('Enter');
    await waitForPhase(page, 'title', 40, 400, 10);
    const stored = await page.evaluate(() => atob(localStorage.getItem('Grottix.ini').split(':')[1]));
    assert.ok(stored.startsWith('[Prefs]\nScreen=-1\nPlayers=1\n'), stored);
    return page;
  },

  // A display faster than the ones the rules were made for shows a frame on
  // every second refresh at 144 and 120 Hz: 72 and 60 passes a second, and a
  // tenth more at most (a loaded machine may show far fewer). A pace by the
  // clock at the rule's 85 a second fails here, as every refresh does.
  async FastDisplaysKeepTheGamesPace(context, address) {
    for (const [rate, passes] of [[144, 72], [120, 60]]) {
      const page = await openPage(context, address, {before: displayOfRate, arg: rate});
      await page.keyboard.press('Enter');
      await waitForPhase(page, 'title', 40, 400, 10);
      await waitForPhase(page, 'level intro', 0, 10, 10);  // its caption trembles: a new frame every pass
      const start = await page.evaluate(() => [window.framesShown, performance.now(), {...window.refreshGaps}]);
      await sleep(1000);
      const end = await page.evaluate(() => [window.framesShown, performance.now(), {...window.refreshGaps}]);
      const perSecond = (end[0] - start[0]) * 1000 / (end[1] - start[1]);
      const gaps = Object.fromEntries(Object.entries(end[2]).map(([gap, n]) => [gap, n - (start[2][gap] || 0)])
                                        .filter(([, n]) => n > 0));
      assert.ok(perSecond >= 20 && perSecond <= passes * 1.1,
                `${rate} Hz: ${perSecond.toFixed(1)} frames a second (refreshes from one to the next: ${JSON.stringify(gaps)})`);
      await page.close();
    }
  },

  // P (or Pause) holds the cave still with PAUSED over it until P, Pause or
  // an arrow; so does the window losing the focus, until it has it again.
  async PauseKeyAndLostFocusHoldTheCave(context, address) {
    const page = await openPage(context, address);
    await playFromForm(page);
    const {width, height} = await canvasSize(page);
    const picture = () => pixels(page, 0, 0, width, height);
    const stillFor = async (ms) => {
      const before = await picture();
      await sleep(ms);
      return before.equals(await picture());
    };
    assert.ok(!(await stillFor(1000)), 'the cave does not move by itself (its creatures and diamonds should)');
    await page.keyboard.press('KeyP');
    await sleep(300);
    await shot(page, 'paused');
    const middle = await pixels(page, width / 2 - 40, height / 2 - 8, 80, 16);
    let white = 0;
    for (let i = 0; i < middle.length; i += 4) if (middle[i] > 200 && middle[i + 1] > 200 && middle[i + 2] > 200) white++;
    assert.ok(white > 50, `no PAUSED in the middle of the picture (${white} white pixels)`);
    assert.ok(await stillFor(1500), 'the cave moved while paused');
    await page.keyboard.press('KeyA');  // not a key that ends a pause
    assert.ok(await stillFor(500), 'another key ended the pause');
    assert.ok((await dugWhile(page, () => hold(page, 'ArrowRight', 400))) >= 1, 'the right arrow did not play on');
    assert.ok(!(await stillFor(1000)), 'the cave stood still after the pause');

    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await sleep(300);
    assert.ok(await stillFor(1500), 'the cave moved while the window had no focus');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await sleep(300);
    assert.ok(!(await stillFor(1000)), 'the cave stood still with the focus back');
    return page;
  },

  // While the page is hidden the game's clock stands still: a title hidden
  // for longer than it lasts is still the title when the page is shown again.
  async HiddenPageWaits(context, address) {
    const page = await openPage(context, address);
    await page.keyboard.press('Enter');
    await waitForPhase(page, 'title', 40, 400, 10);
    const other = await context.newPage();
    await other.bringToFront();
    await sleep(6000);  // the title lasts 4.5 s
    await page.bringToFront();
    await sleep(300);
    const shown = await lit(page);
    assert.ok(shown >= 40 && shown <= 400, `not the title after the page was hidden (${shown} thousandths lit)`);
    await waitForPhase(page, 'level intro', 0, 10, 10);
    return page;
  },
};

// ---- running one -----------------------------------------------------------------

async function main() {
  const scenario = scenarios[scenarioName];
  if (!scenario || !buildFolder) {
    console.error(`usage: node page-tests.js {${Object.keys(scenarios).join('|')}} BUILD_WEB [ARTEFACTS]`);
    process.exit(2);
  }
  const {server, address} = await serve(buildFolder);
  const browser = await launch();
  let failed = false;
  const watchdog = setTimeout(() => {
    console.error(`${scenarioName}: still running after 100 s`);
    process.exit(1);
  }, 100000);
  try {
    const context = await browser.createBrowserContext();
    const page = await scenario(context, address);
    if (page && page.errors && page.errors.length) throw new Error(`the page failed: ${page.errors.join('; ')}`);
    console.log(`${scenarioName}: passed`);
  } catch (error) {
    failed = true;
    console.error(`${scenarioName}: FAILED: ${error.stack || error}`);
  } finally {
    clearTimeout(watchdog);
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

if (require.main === module) main();
module.exports = {scenarios};
