// The browser build's page in a real browser: Debian's Chromium driven by
// playwright-core, kvizomat.html opened from file:// with every network
// request refused. The screen is read from the page's text copy (the one
// screen readers get) and from the canvas's pixels. One scenario a run:
//
//   play    the menu, the name, the rules, the first question in its
//           colours, a correct answer blinking in green with the rising
//           motif's tones as they went to Web Audio and its length as the
//           page measured it, F1's lifeline menu and the fifty-fifty
//
// Usage: node page_test.mjs SCENARIO --page PATH/kvizomat.html --folder PATH/offline
//        --answers PATH/bank_answers_node.js [--screenshot PATH]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
  kTimeout, launchChromium, launchChromiumBackgrounding, scenarioArguments, sleep, waitFor,
} from '../support/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The spreadsheets that kvizomat-sady's own tests hold to the same fault
// list and the same export.
const kSpreadsheets = path.join(here, '..', 'sady', 'csv');
const kShippedSets = path.join(here, '..', '..', 'sady', 'sets');

const kPcColours = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
  [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
  [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];

class Fixture {
  constructor(options) {
    this.options = options;
    this.url = pathToFileURL(path.resolve(options.page)).href;
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-page-'));
    this.context = null;
    this.close = null;
    this.refused = [];
    this.errors = [];
  }

  async browser(extra = {}) {
    if (!this.context) {
      this.context = await launchChromium(this.profile, {
        viewport: { width: 1280, height: 900 },
        args: ['--autoplay-policy=no-user-gesture-required'],
        // A Slovak player's browser unless a scenario asks for another.
        locale: this.locale || 'sk-SK',
        ...extra,
      });
      this.close = () => this.context.close();
      await this.refuseNetwork();
    }
    return this.context;
  }

  // A browser whose tabs are hidden and throttled behind another, as a
  // player's are.
  async backgroundingBrowser() {
    const { context, close } = await launchChromiumBackgrounding(this.profile, {
      // Muted: Chromium does not throttle a tab that is heard.
      args: ['--autoplay-policy=no-user-gesture-required', '--mute-audio', '--window-size=1280,900',
        '--lang=sk-SK'],
    });
    this.context = context;
    this.close = close;
    await this.refuseNetwork();
    return context;
  }

  // Nothing leaves the machine: the page is one file.
  async refuseNetwork() {
    await this.context.route('**/*', (route) => {
      const url = route.request().url();
      if (url.startsWith('file:') || url.startsWith('data:') || url.startsWith('blob:') ||
          (this.allowed && url.startsWith(`${this.allowed}/`))) {
        return route.continue();
      }
      this.refused.push(url);
      return route.abort();
    });
  }

  async openPage({ menu = true } = {}) {
    const context = await this.browser();
    const page = await context.newPage();
    page.on('pageerror', (error) => this.errors.push(error));
    await page.goto(this.url);
    if (menu) {
      await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
    }
    return page;
  }

  async stop() {
    if (this.context) {
      await this.close();
      this.context = null;
    }
    assert.deepEqual(this.errors.map(String), [], 'no script error on the page');
    assert.deepEqual(this.refused, [], 'the page asked the network for nothing');
  }

  cleanUp() {
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// --- The screen: the text copy and the canvas --------------------------------

async function screenText(page) {
  return (await page.textContent('#screen-text')).split('\n');
}

async function waitForText(page, text, timeout = kTimeout) {
  try {
    return await waitFor(`"${text}" on the screen`, async () => {
      const rows = await screenText(page);
      return rows.some((row) => row.includes(text)) && rows;
    }, timeout);
  } catch (error) {
    const { running, ended } = await page.evaluate(() => window.kvizomat);
    error.message += `; running ${running}, ended ${JSON.stringify(ended)}; the screen:\n` +
      (await screenText(page)).join('\n');
    throw error;
  }
}

// The colours of a cell's pixels on the canvas (80 columns: 8×16 pixels a
// cell), as PC colour numbers, each with how many pixels have it.
function cellColours(page, column, row) {
  return page.evaluate(([x, y, palette]) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData((x - 1) * 8, (y - 1) * 16, 8, 16).data;
    const counts = {};
    for (let at = 0; at < data.length; at += 4) {
      const colour = palette.findIndex(([r, g, b]) => r === data[at] && g === data[at + 1] && b === data[at + 2]);
      counts[colour] = (counts[colour] || 0) + 1;
    }
    return counts;
  }, [column, row, kPcColours]);
}

// A cell drawn in the text colour on the background, and nothing else.
async function assertCellColours(page, column, row, foreground, background) {
  const counts = await cellColours(page, column, row);
  assert.deepEqual(Object.keys(counts).map(Number).sort((a, b) => a - b),
    [foreground, background].sort((a, b) => a - b), `cell ${column},${row} in colours ${foreground} on ${background}`);
}

// --- Scenarios -----------------------------------------------------------------

async function play(fixture) {
  const page = await fixture.openPage();
  const answers = JSON.parse(execFileSync(process.execPath, [fixture.options.answers], { encoding: 'utf8' }));

  const rows = await toFirstQuestion(page);
  // Row 8 up to the information column's frame at column 56.
  const question = rows[7].slice(0, 55).trimEnd();
  const letter = answers[question];
  assert.ok(letter, `row 8 holds a level-1 question: "${question}"`);
  assert.equal(rows[2].slice(58, 62), 'Fero');
  assert.equal(rows[4].slice(55, 56), '║');
  // The colours on the canvas: the question in light grey, the player's
  // name in green, the top prize in yellow, the current level's bar blue.
  await assertCellColours(page, 1, 8, 7, 0);
  await assertCellColours(page, 59, 3, 2, 0);
  await assertCellColours(page, 59, 10, 14, 0);
  assert.deepEqual(await cellColours(page, 70, 24), { 1: 128 }, 'the current level\'s bar: a blank in blue');
  // The frame's double line as the VGA draws it: two strokes in every row.
  const frameRow = await page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(55 * 8, 4 * 16 + 8, 8, 1).data;
    let row = '';
    for (let at = 0; at < data.length; at += 4) {
      row += data[at] > 0 ? '#' : '.';
    }
    return row;
  });
  assert.match(frameRow, /^\.*#+\.+#+\.*$/, `the double line of the frame, not a single one: ${frameRow}`);
  if (fixture.options.screenshot) {
    await page.screenshot({ path: fixture.options.screenshot });
  }

  // The answer: shown blinking in green, the rising motif played.
  const tonesBefore = await page.evaluate(() => window.kvizomat.tones.length);
  const audioBefore = await page.evaluate(() => window.kvizomat.audioLog.length);
  await page.keyboard.press(letter.toLowerCase());
  const place = { A: [1, 10], B: [20, 10], C: [1, 11], D: [20, 11] }[letter];
  await waitForText(page, 'No, klobuk dole.', 15000);
  // Blinking at the PC's rate: the text is there half the time.
  const seen = new Set();
  for (let sample = 0; sample < 16; ++sample) {
    const counts = await cellColours(page, place[0] + 3, place[1]);
    seen.add(Object.keys(counts).sort().join(','));
    await sleep(60);
  }
  assert.deepEqual([...seen].sort(), ['0', '0,2'], 'the correct answer blinks in green');

  await assertRisingMotif(page, tonesBefore);
  // As they went to Web Audio: each tone's oscillator, its frequency and
  // its length in the audio clock, the silences between them.
  const audio = (await page.evaluate(() => window.kvizomat.audioLog)).slice(audioBefore);
  const first = audio.findIndex((entry) => entry.hz === 600);
  const played = audio.slice(first, first + 8);
  assert.deepEqual(played.map((entry) => entry.hz), [600, 650, 700, 750, 800, 850, 900, 1000]);
  played.forEach((entry, at) => {
    const ms = (entry.stop - entry.start) * 1000;
    assert.ok(Math.abs(ms - (entry.hz === 1000 ? 300 : 100)) < 0.01, `tone ${entry.hz} Hz lasted ${ms} ms`);
    if (at > 0) {
      const gap = (entry.start - played[at - 1].stop) * 1000;
      assert.ok(Math.abs(gap - 10) < 0.01, `silence before ${entry.hz} Hz: ${gap} ms`);
    }
  });

  // Level 2: F1 opens the lifeline menu; the fifty-fifty, its first item,
  // leaves two options.
  await waitForText(page, 'Tvoja odpoved:', 60000);
  await page.keyboard.press('F1');
  const menu = await waitForText(page, 'Rozmyslel som si to!');
  assert.ok(menu.slice(15, 20).some((row) => row.includes('50:50')), menu.join('\n'));
  await page.keyboard.press('Enter');
  const after = await waitFor('two options left', async () => {
    const now = await screenText(page);
    const options = [now[9] || '', now[10] || ''].flatMap((row) => [row.slice(0, 19), row.slice(19, 55)])
      .filter((text) => /^[ABCD]: /.test(text.trim()));
    return !now.some((row) => row.includes('Rozmyslel som si to!')) && options.length === 2 && options;
  }, 15000);
  console.log(`after the fifty-fifty: ${after.map((text) => text.trim()).join(' | ')}`);
  await fixture.stop();
}

// The rising motif of a correct answer, the first after the tones the page
// had logged before: each tone as long as the program timed it, and the
// whole motif within 1 % of its length as the page received it. Its tones.
async function assertRisingMotif(page, tonesBefore) {
  const motif = [];
  for (let hz = 600; hz <= 900; hz += 50) {
    motif.push({ hz, ms: 100 }, { hz: 0, ms: 10 });
  }
  motif.push({ hz: 1000, ms: 300 });
  const tones = await waitFor('the rising motif', async () => {
    const all = (await page.evaluate(() => window.kvizomat.tones)).slice(tonesBefore);
    const first = all.findIndex((tone) => tone.hz === 600);
    return first >= 0 && all.length >= first + motif.length + 1 && all.slice(first, first + motif.length + 1);
  }, 15000);
  // As the program timed them.
  assert.deepEqual(tones.slice(0, -1).map((tone, at) => ({ hz: tone.hz, ms: tones[at + 1].at - tone.at })), motif);
  assert.equal(tones[motif.length].hz, 0, 'silence after the motif');
  // As the page received them.
  const length = motif.reduce((sum, tone) => sum + tone.ms, 0);
  const measured = tones[motif.length].wall - tones[0].wall;
  console.log(`the rising motif: ${measured.toFixed(1)} ms measured in the page, ${length} ms specified`);
  assert.ok(Math.abs(measured - length) <= length / 100, `the motif lasted ${measured} ms, not ${length} ms`);
  return tones;
}

// From the menu to the first question of a game, as a new player.
async function toFirstQuestion(page, name = 'Fero') {
  await page.click('#play');
  await waitForText(page, 'A ty:');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');
  return waitForText(page, 'Tvoja odpoved:', 60000);
}

// Ctrl+Q and the end screens back to the page's menu.
async function walkAway(page) {
  await page.keyboard.press('Control+q');
  await waitForText(page, 'Podakovania:');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Kvizomatom sa stali:');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Hrame odznova?');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  assert.equal(await page.textContent('#notice-text'), 'Hra sa skončila.');
}

// A new folder: the default settings (the top row on blue) and nobody in
// the hall of fame. Setup's new background for the top row is in the
// game's next screen, and stays there when the tab is closed at once and
// when the page is loaded again.
async function folder(fixture) {
  let page = await fixture.openPage();
  await page.click('#hall-of-fame');
  assert.ok(await page.isVisible('#hall-empty'), 'nobody in a new hall of fame');
  assert.equal(await page.$$eval('#hall-list li', (items) => items.length), 0);
  await page.click('#hall-close');
  await toFirstQuestion(page);
  assert.deepEqual(await cellColours(page, 1, 1), { 1: 128 }, 'the top row on blue by default');
  await walkAway(page);

  await page.click('#settings');
  await waitForText(page, 'Vyber zmeny');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Farba - Text');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Horny Riadok');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Horny Riadok - Farba Pozadia');
  // The second background, green.
  await page.keyboard.press('ArrowDown');
  const written = await page.evaluate(() => window.kvizomat.presented);
  await page.keyboard.press('Enter');
  // Closed as soon as setup has gone on from the write.
  await page.waitForFunction((before) => window.kvizomat.presented > before, written);
  await page.close();

  page = await fixture.openPage();
  await toFirstQuestion(page);
  assert.deepEqual(await cellColours(page, 1, 1), { 2: 128 }, 'the top row on green after the closed tab');
  await walkAway(page);
  await page.reload();
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  await toFirstQuestion(page);
  assert.deepEqual(await cellColours(page, 1, 1), { 2: 128 }, 'the top row on green after a reload');
  await fixture.stop();
}

// A second tab of the page is refused and offered the game; taking it over
// stops the first tab for good.
async function tabs(fixture) {
  const first = await fixture.openPage();
  const second = await fixture.openPage({ menu: false });
  await second.waitForSelector('#take-over', { timeout: kTimeout });
  assert.equal(await second.textContent('#notice-text'), 'Kvizomat je už otvorený v inej karte.');
  assert.ok(await second.isHidden('#menu'), 'no menu in the refused tab');
  assert.equal(await second.evaluate(() => window.kvizomat.presented), 0, 'no program in the refused tab');
  await second.click('#take-over');
  await second.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  await first.waitForFunction(() => window.kvizomat.lost, null, { timeout: kTimeout });
  assert.equal(await first.textContent('#notice-text'), 'Kvizomat prevzala iná karta. Táto karta sa zastavila.');
  assert.ok(await first.isHidden('#menu'), 'the first tab offers nothing more');
  await toFirstQuestion(second);
  await fixture.stop();
}

// A question file typed in the page's editor, with one question for every
// level, is the one the game plays once setup has chosen question files.
async function editor(fixture) {
  const page = await fixture.openPage();
  await page.click('#questions');
  await waitForText(page, 'vytvorenie noveho súboru:');
  await page.keyboard.type('n');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Vytvaram súbor: otazky.l00');
  const letters = 'ABCD';
  for (let level = 1; level <= 15; ++level) {
    await waitForText(page, 'Zadaj cislo otazky ktore chces doplnit:');
    await page.keyboard.type(String(level));
    await page.keyboard.press('Enter');
    await waitForText(page, `Znenie ${level}. otazky:`);
    for (const line of [`Otazka z editora ${level}`, `a${level}`, `b${level}`, `c${level}`, `d${level}`]) {
      await page.keyboard.type(line);
      await page.keyboard.press('Enter');
    }
    await page.keyboard.type(letters[level % 4].toLowerCase());
    await waitForText(page, 'Pokracujeme?');
    await page.keyboard.press(level < 15 ? 'Enter' : 'Escape');
  }
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  assert.deepEqual(await page.evaluate(() => window.kvizomat.ended), { program: 'otazky', status: 0, error: '' });

  await questionsFromFiles(page);
  const rows = await playQuestionFile(page, 'Rozsah: 0 - 0', '0');
  assert.equal(rows[7].slice(0, 55).trimEnd(), 'Otazka z editora 1');
  assert.match(rows[9], /^A: a1 +B: b1/);
  await page.keyboard.press(letters[1].toLowerCase());
  await waitForText(page, 'No, klobuk dole.', 15000);
  await fixture.stop();
}

// Setup: "Subory - Zvuk", "Otazky", the first choice (question files).
async function questionsFromFiles(page) {
  await page.click('#settings');
  await waitForText(page, 'Vyber zmeny');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Diakritika');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Subory - Zvuk - Otazky', 10000).catch(() => {});
  await page.keyboard.press('Enter');
  await waitForText(page, 'Diakritika');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Vyber zmeny');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
}

// A game to its first question, from the question file of that number.
async function playQuestionFile(page, range, number) {
  await page.click('#play');
  await waitForText(page, 'A ty:');
  await page.keyboard.type('Zuzka');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');
  await waitForText(page, range);
  await page.keyboard.type(number);
  await page.keyboard.press('Enter');
  return waitForText(page, 'Tvoja odpoved:', 60000);
}

// A text's letters without their diacritics, which the game may leave out.
function plainLetters(text) {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

// The records of a spreadsheet (RFC 4180: quoted fields, doubled quotes),
// the header left out.
function csvRecords(text) {
  const rows = [[]];
  let field = '';
  let quoted = false;
  for (let at = 0; at < text.length; ++at) {
    const character = text[at];
    if (quoted) {
      if (character === '"' && text[at + 1] === '"') {
        field += '"';
        at += 1;
      } else if (character === '"') {
        quoted = false;
      } else {
        field += character;
      }
    } else if (character === '"') {
      quoted = true;
    } else if (character === ',' || character === ';') {
      rows[rows.length - 1].push(field);
      field = '';
    } else if (character === '\n') {
      rows[rows.length - 1].push(field.replace(/\r$/, ''));
      field = '';
      rows.push([]);
    } else {
      field += character;
    }
  }
  return rows.slice(1).filter((row) => row.length >= 7)
    .map(([level, question, a, b, c, d, correct]) => ({ level: Number(level), question, options: [a, b, c, d],
      correct: correct.toUpperCase() }));
}

async function folderNames(page) {
  return page.evaluate(() => FS.readdir('/kvizomat').filter((name) => name !== '.' && name !== '..').sort());
}

// The lines the page shows after the action's request.
async function setsReport(page, action) {
  const before = await page.evaluate(() => window.kvizomat.setReports);
  await action();
  await page.waitForFunction((count) => window.kvizomat.setReports > count, before, { timeout: kTimeout });
  return page.$$eval('#sets-report li', (items) => items.map((item) => item.textContent));
}

// Spreadsheets in and out. A faulty CSV picked from the menu lists every
// fault, as kvizomat-sady import lists them, and writes nothing, in the tab
// or in its storage; a good one dropped on the dialog is imported into the
// next free number, exported back to the bytes it came from, and played.
async function spreadsheets(fixture) {
  // The lines and the export of kvizomat-sady's own tests: English ones.
  fixture.locale = 'en-US';
  let page = await fixture.openPage();
  const before = await folderNames(page);
  assert.deepEqual(await setsReport(page, () => page.setInputFiles('#csv-upload', path.join(kSpreadsheets, 'faulty.csv'))),
    fs.readFileSync(path.join(kSpreadsheets, 'faulty.faults'), 'utf8').trimEnd().split('\n'));
  assert.ok(await page.isVisible('#sets-dialog'), 'the faults shown in the page');
  assert.deepEqual(await folderNames(page), before, 'nothing written');
  await page.reload();
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  assert.deepEqual(await folderNames(page), before, 'nothing stored');

  await page.click('#question-sets');
  assert.match(await page.textContent('#sets-export-list'), /No question file yet/);
  // Dropped on the dialog, as from a file manager.
  const spreadsheet = path.join(kSpreadsheets, 'set.csv');
  const dropped = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'set.csv', { type: 'text/csv' }));
    return transfer;
  }, [...fs.readFileSync(spreadsheet)]);
  assert.deepEqual(await setsReport(page, () => page.dispatchEvent('#sets-dialog', 'drop', { dataTransfer: dropped })),
    ['otazky.l00 and otazky.b00: 15 questions']);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.click('#sets-export-list button[data-number="00"]')]);
  assert.equal(download.suggestedFilename(), 'otazky-00.csv');
  assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(spreadsheet),
    'the export is the spreadsheet that was imported, as kvizomat-sady export writes it');
  await page.click('#sets-close');

  await questionsFromFiles(page);
  const rows = await playQuestionFile(page, 'Rozsah: 0 - 0', '0');
  const [first] = csvRecords(fs.readFileSync(spreadsheet, 'utf8'));
  assert.equal(plainLetters(rows[7].slice(0, 55).trimEnd()), plainLetters(first.question));
  await page.keyboard.press(first.correct.toLowerCase());
  await waitForText(page, 'No, klobuk dole.', 15000);
  await fixture.stop();
}

// The sets that come with the game, in the order of their table: one
// chosen becomes the next question file, which the game plays.
async function shipped(fixture) {
  // kvizomat-sady's lines in English, as they are expected here.
  fixture.locale = 'en-US';
  const page = await fixture.openPage();
  await page.click('#question-sets');
  await page.waitForSelector('#sets-list button', { timeout: kTimeout });
  const table = fs.readFileSync(path.join(kShippedSets, 'sets.tsv'), 'utf8').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#')).map((line) => line.split('\t'));
  assert.deepEqual(await page.$$eval('#sets-list button', (buttons) => buttons.map((button) => button.dataset.set)),
    table.map(([name]) => name));
  const records = csvRecords(fs.readFileSync(path.join(kShippedSets, 'svet.csv'), 'utf8'));
  const report = await setsReport(page, () => page.click('#sets-list button[data-set="svet"]'));
  assert.equal(report[0], `otazky.l00 and otazky.b00: Svet, ${records.length} questions`);
  await page.click('#sets-close');

  await questionsFromFiles(page);
  const rows = await playQuestionFile(page, 'Rozsah: 0 - 0', '0');
  const shown = plainLetters(rows[7].slice(0, 55).trimEnd());
  const question = records.find((record) => record.level === 1 && plainLetters(record.question) === shown);
  assert.ok(question, `row 8 holds a level-1 question of the set: "${shown}"`);
  await page.keyboard.press(question.correct.toLowerCase());
  await waitForText(page, 'No, klobuk dole.', 15000);
  await fixture.stop();
}

// On a phone a spreadsheet's CSV is in the game's files in two taps: the
// menu's button, then the file.
async function phoneSpreadsheet(fixture) {
  // kvizomat-sady's lines in English, as they are expected here.
  fixture.locale = 'en-US';
  const context = await fixture.browser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => fixture.errors.push(error));
  await page.goto(fixture.url);
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  const report = await setsReport(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.tap('#csv-pick')]);
    await chooser.setFiles(path.join(kSpreadsheets, 'set.csv'));
  });
  assert.deepEqual(report, ['otazky.l00 and otazky.b00: 15 questions']);
  const box = await page.locator('#sets-report').boundingBox();
  assert.ok(box.y >= 0 && box.y + box.height <= 844 && box.x + box.width <= 390,
    'the report on the phone\'s screen');
  assert.deepEqual(await folderNames(page), ['kvizomat.cfg', 'kvizomat.lhm', 'otazky.b00', 'otazky.l00']);
  await fixture.stop();
}

// The password set in the page's setup is stored as on Linux: the marker,
// a random salt and the PBKDF2-HMAC-SHA256 digest in hex, which node's
// OpenSSL recomputes; the game's gate then refuses a wrong one and takes it.
async function password(fixture) {
  const page = await fixture.openPage();
  await page.click('#settings');
  await waitForText(page, 'Vyber zmeny');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Farba - Text');
  for (let step = 0; step < 3; ++step) {
    await page.keyboard.press('ArrowDown');
  }
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zmeny: Heslo - Passwort');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Zadaj heslo:');
  await page.keyboard.type('Tajne7');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Potvrd heslo:');
  await page.keyboard.type('Tajne7');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Horny Riadok');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Vyber zmeny');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });

  const settings = Buffer.from(await page.evaluate(() => [...window.kvizomat.readFile('kvizomat.cfg')]));
  const stored = settings.subarray(settings.indexOf('_:') + 2).toString('latin1');
  assert.match(stored, /^\xfe[0-9a-f]{96}$/, 'the marker, the salt and the digest in hex');
  const salt = Buffer.from(stored.slice(1, 33), 'hex');
  const digest = crypto.pbkdf2Sync('Tajne7', salt, 100000, 32, 'sha256').toString('hex');
  assert.equal(stored.slice(33), digest, 'the digest of the password under its salt');

  await page.click('#play');
  await waitForText(page, 'Potrebujem heslo!');
  await page.keyboard.type('tajne7');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Heslo neplatne!');
  await waitForText(page, 'Heslo:');
  await sleep(1500);
  await page.keyboard.type('Tajne7');
  await page.keyboard.press('Enter');
  await waitForText(page, 'A ty:');
  await fixture.stop();
}

// A phone (touch, three device pixels to a CSS pixel), upright and on its
// side: the keys on the page play a game to the second question, and
// the name prompt brings up the phone's own keyboard (its text field has
// the focus). Upright, the screen takes the phone's width, the keys under
// it; on its side, with the keys beside it, it fits whole at a whole
// number of device pixels to each of its own, the same on every screen of
// the game, with the text field or without.
const kPhones = {
  phone: { width: 390, height: 844, upright: true },
  landscape: { width: 844, height: 390, upright: false },
};

async function assertPhoneLayout(page, phone, when, first = null) {
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const box = await page.locator('#screen').boundingBox();
  const keys = await page.locator('#keys').boundingBox();
  const where = `${when}: the screen ${JSON.stringify(box)}, the keys ${JSON.stringify(keys)}`;
  assert.ok(await page.isVisible('#keys'), `${when}: the keys are shown`);
  assert.ok(keys.x >= 0 && keys.x + keys.width <= phone.width && keys.y + keys.height <= phone.height,
    `${where}: the keys are on the screen`);
  if (phone.upright) {
    assert.ok(keys.y >= box.y + box.height - 1, `${where}: the keys are under the screen`);
    assert.ok(box.width <= phone.width && box.width >= phone.width - 10, `${where}: the screen takes the width`);
    return box;
  }
  assert.ok(keys.x >= box.x + box.width - 1, `${where}: the keys are beside the screen`);
  assert.ok(box.x >= 0 && box.y >= 0 && box.y + box.height <= phone.height, `${where}: the screen fits`);
  // Whole to the browser's layout unit, 1/64 of a CSS pixel.
  const scale = Math.round((box.width * ratio) / 640);
  assert.ok(scale >= 1 && Math.abs(box.width - (scale * 640) / ratio) <= 1 / 64 &&
    Math.abs(box.height - (scale * 400) / ratio) <= 1 / 64,
  `${where}: ${(box.width * ratio) / 640} device pixels to a pixel, not a whole number`);
  if (first) {
    assert.deepEqual([box.width, box.height], [first.width, first.height], `${where}: the size of the first screen`);
  }
  return box;
}

async function phone(fixture, which) {
  const shape = kPhones[which];
  const context = await fixture.browser({ viewport: { width: shape.width, height: shape.height }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => fixture.errors.push(error));
  await page.goto(fixture.url);
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  const answers = JSON.parse(execFileSync(process.execPath, [fixture.options.answers], { encoding: 'utf8' }));
  const tapKey = (label) => page.tap(`#keys button:text-is("${label}")`);

  await page.tap('#play');
  await waitForText(page, 'A ty:');
  const first = await assertPhoneLayout(page, shape, 'the name prompt');
  assert.ok(await page.isVisible('#typing'), 'a text field for the phone\'s keyboard at the name prompt');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  for (const label of ['A', 'B', 'C']) {
    await tapKey(label);
  }
  await tapKey('Enter');
  await waitForText(page, 'Ako to funguje:');
  assert.ok(await page.isHidden('#typing'), 'no text field once the name is in');
  await assertPhoneLayout(page, shape, 'the rules', first);
  await tapKey('Enter');
  let rows = await waitForText(page, 'Tvoja odpoved:', 60000);
  await assertPhoneLayout(page, shape, 'the first question', first);
  assert.equal(rows[2].slice(58, 61), 'ABC');
  const question = rows[7].slice(0, 55).trimEnd();
  assert.ok(answers[question], `row 8 holds a level-1 question: "${question}"`);
  await tapKey(answers[question]);
  await waitForText(page, 'No, klobuk dole.', 15000);
  rows = await waitFor('the second question', async () => {
    const now = await screenText(page);
    const shown = (now[7] || '').slice(0, 55).trimEnd();
    return shown && shown !== question && now.some((row) => row.includes('Tvoja odpoved:')) && now;
  }, 60000);
  assert.ok(!answers[rows[7].slice(0, 55).trimEnd()], 'not a level-1 question');
  await assertPhoneLayout(page, shape, 'the second question', first);
  if (fixture.options.screenshot) {
    await page.screenshot({ path: fixture.options.screenshot });
  }
  // "Končím" walks away, as Ctrl+Q does.
  await tapKey('Končím');
  await waitForText(page, 'Sam si tak rozhodol. Ahoj.');
  await fixture.stop();
}

// Files in and out: a DOS question file uploaded under its DOS name is
// stored under the name the programs look for, a file that is no question
// file is refused, and both the upload and the settings can be downloaded
// as they are; the upload is still there after a reload. A CSV is a
// question set.
async function files(fixture) {
  const page = await fixture.openPage();
  const question = Buffer.from('\x04' + '1.Otazka z DOSu\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n', 'latin1');
  await page.click('#files');
  await page.setInputFiles('#upload', [
    { name: 'OTAZKY.B03', mimeType: 'application/octet-stream', buffer: question },
    { name: 'poznamky.txt', mimeType: 'text/plain', buffer: Buffer.from('nic') },
  ]);
  await page.waitForFunction(() => window.kvizomat.uploads === 1);
  assert.deepEqual(await page.$$eval('#upload-report li', (items) => items.map((item) => item.textContent)), [
    `otazky.b03: nahratý (${question.length} bajtov).`,
    'poznamky.txt: nie je súbor otázok (otazky.lNN alebo otazky.bNN), nenahratý.',
  ]);
  const download = async (name) => {
    const [event] = await Promise.all([page.waitForEvent('download'), page.click(`#files-list a:text-is("${name}")`)]);
    return fs.readFileSync(await event.path());
  };
  assert.deepEqual(await page.$$eval('#files-list a', (links) => links.map((link) => link.textContent)),
    ['kvizomat.cfg', 'kvizomat.lhm', 'otazky.b03']);
  assert.deepEqual(await download('otazky.b03'), question);
  assert.deepEqual(await download('kvizomat.cfg'),
    Buffer.from(await page.evaluate(() => [...window.kvizomat.readFile('kvizomat.cfg')])));
  assert.equal((await download('kvizomat.lhm')).length, 0);
  await page.click('#files-close');

  await page.reload();
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  assert.deepEqual(Buffer.from(await page.evaluate(() => [...window.kvizomat.readFile('otazky.b03')])), question,
    'the upload after a reload');

  // A spreadsheet's CSV among the files, or dropped on the page at its
  // menu, is a question set, imported as kvizomat-sady import does.
  const sheet = fs.readFileSync(path.join(kSpreadsheets, 'set.csv'));
  await page.click('#files');
  assert.deepEqual(await setsReport(page, () => page.setInputFiles('#upload',
    [{ name: 'Sada.CSV', mimeType: 'text/csv', buffer: sheet }])), ['otazky.l00 a otazky.b00: 15 otázok']);
  await page.click('#sets-close');
  await page.click('#files-close');
  const dropped = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'sada.csv', { type: 'text/csv' }));
    return transfer;
  }, [...sheet]);
  assert.deepEqual(await setsReport(page, () => page.dispatchEvent('body', 'drop', { dataTransfer: dropped })),
    ['otazky.l01 a otazky.b01: 15 otázok']);
  // Neither stored as it is.
  assert.deepEqual(await folderNames(page), ['kvizomat.cfg', 'kvizomat.lhm', 'otazky.b00', 'otazky.b01', 'otazky.b03',
    'otazky.l00', 'otazky.l01']);
  await fixture.stop();
}

// The folder of static files on a web server (here one on loopback):
// installable (its manifest), and once visited it plays with the network
// gone (its service worker).
async function hosted(fixture) {
  const folder = path.resolve(fixture.options.folder);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  fixture.allowed = origin;
  try {
    const context = await fixture.browser();
    const page = await context.newPage();
    page.on('pageerror', (error) => fixture.errors.push(error));
    await page.goto(`${origin}/`);
    await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, 'Kvizomat');
    assert.equal(manifest.lang, 'sk', 'the manifest in the page\'s language');
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'), 'an icon large enough to install');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: kTimeout });
    await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });

    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
    await page.click('#play');
    await waitForText(page, 'A ty:');
  } finally {
    server.close();
  }
  await fixture.stop();
}

// A whole game won: the winner is in the hall of fame when the tab is
// closed the moment the winning screen asks for its key, and after a reload.
async function winner(fixture) {
  const answers = JSON.parse(execFileSync(process.execPath, [fixture.options.answers, '--all-levels'],
    { encoding: 'utf8' }));
  let page = await fixture.openPage();
  let rows = await toFirstQuestion(page, 'Vitaz');
  for (let level = 1; level <= 15; ++level) {
    const question = rows[7].slice(0, 55).trimEnd();
    const letter = answers[question];
    assert.ok(letter, `level ${level}: a question of the bank: "${question}"`);
    await page.keyboard.press(letter.toLowerCase());
    if (level < 15) {
      rows = await waitFor(`the question of level ${level + 1}`, async () => {
        const now = await screenText(page);
        const shown = (now[7] || '').slice(0, 55).trimEnd();
        return shown && shown !== question && answers[shown] && now.some((row) => row.includes('Tvoja odpoved:')) &&
          now;
      }, 60000);
    }
  }
  await waitForText(page, 'Stal si sa jednym z nich.', 60000);
  await page.close();

  page = await fixture.openPage();
  const listed = async () => {
    await page.click('#hall-of-fame');
    const names = await page.$$eval('#hall-list li', (items) => items.map((item) => item.textContent));
    await page.click('#hall-close');
    return names;
  };
  assert.deepEqual(await listed(), ['Vitaz'], 'the winner, after the tab was closed');
  await page.reload();
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  assert.deepEqual(await listed(), ['Vitaz'], 'the winner, after a reload');
  await fixture.stop();
}

// The page's own texts in the browser's language: English under en-US,
// Slovak under sk and under a language the page does not have; the
// program's screen stays Slovak whatever the language.
async function language(fixture) {
  const slovak = {
    menu: ['Hrať', 'Nastavenia', 'Otázky', 'Sieň slávy', 'Súbory', 'Sady otázok', 'Nahrať CSV'],
    labels: ['Ponuka Kvizomatu', 'Obrazovka Kvizomatu', 'Klávesy', 'Hore', 'Dole', 'Nahrať súbory otázok'],
    walkAway: 'Končím',
    hall: ['Kvizomatom sa stali', 'Zatiaľ nikto.', 'Zavrieť'],
    otherTab: ['Kvizomat je už otvorený v inej karte.', 'Prevziať sem'],
  };
  const english = {
    menu: ['Play', 'Settings', 'Questions', 'Hall of fame', 'Files', 'Question sets', 'Upload CSV'],
    labels: ['Kvizomat menu', 'The Kvizomat screen', 'Keys', 'Up', 'Down', 'Upload question files'],
    walkAway: 'I quit',
    hall: ['Hall of fame', 'Nobody yet.', 'Close'],
    otherTab: ['Kvizomat is already open in another tab.', 'Move it here'],
  };
  const cases = [
    { locale: 'en-US', language: 'en', texts: english },
    { locale: 'sk', language: 'sk', texts: slovak },
    { locale: 'de', language: 'sk', texts: slovak },
  ];
  for (const { locale, language: expected, texts } of cases) {
    fixture.locale = locale;
    const page = await fixture.openPage();
    const where = `under ${locale}`;
    assert.equal(await page.getAttribute('html', 'lang'), expected, where);
    assert.deepEqual(await page.$$eval('#menu button', (buttons) => buttons.map((button) => button.textContent)),
      texts.menu, where);
    assert.deepEqual(await page.evaluate(() => ['#menu', '#screen', '#keys', '#keys [data-named="36"]',
      '#keys [data-named="37"]', '#upload'].map((selector) => document.querySelector(selector).getAttribute('aria-label'))),
    texts.labels, where);
    assert.equal(await page.textContent('#walk-away'), texts.walkAway, where);
    await page.click('#hall-of-fame');
    assert.deepEqual(await Promise.all(['#hall-title', '#hall-empty', '#hall-close'].map((selector) =>
      page.textContent(selector))), texts.hall, where);
    await page.click('#hall-close');
    const second = await fixture.openPage({ menu: false });
    await second.waitForSelector('#take-over', { timeout: kTimeout });
    assert.deepEqual([await second.textContent('#notice-text'), await second.textContent('#take-over')],
      texts.otherTab, where);
    await second.close();
    await page.click('#play');
    await waitForText(page, 'A ty:');
    assert.equal(await page.getAttribute('#screen-text', 'lang'), 'sk', `the screen's text is Slovak ${where}`);
    await fixture.stop();
  }
  // The size of an upload in the count's form of each language.
  const page = await fixture.openPage();
  assert.deepEqual(await page.evaluate(() => [1, 3, 8].map((bytes) => ['sk', 'en'].map((language) =>
    window.kvizomat.texts[language].uploaded('otazky.l00', bytes)))), [
    ['otazky.l00: nahratý (1 bajt).', 'otazky.l00: uploaded (1 byte).'],
    ['otazky.l00: nahratý (3 bajty).', 'otazky.l00: uploaded (3 bytes).'],
    ['otazky.l00: nahratý (8 bajtov).', 'otazky.l00: uploaded (8 bytes).'],
  ]);
  await fixture.stop();
}

// A tab behind another is hidden, and the browser throttles its timers (a
// wake-up a second). The keys typed during the pause after an answer, one
// before the tab is hidden (F1) and one while it is (Enter), wait for the
// next question and take its fifty-fifty after the return; the judgement is
// whole: the marking, the pause after it as long as the program asks though
// begun hidden, the title of a correct answer and the rising motif with its
// deadlines kept.
async function background(fixture) {
  const context = await fixture.backgroundingBrowser();
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => fixture.errors.push(error));
  await page.goto(fixture.url);
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  const answers = JSON.parse(execFileSync(process.execPath, [fixture.options.answers], { encoding: 'utf8' }));
  const rows = await toFirstQuestion(page);
  const question = rows[7].slice(0, 55).trimEnd();
  const letter = answers[question];
  assert.ok(letter, `row 8 holds a level-1 question: "${question}"`);

  // Every screen handed to the page and every key, with the page's time;
  // and how late a timer of 50 ms fires, hidden or not.
  const tonesBefore = await page.evaluate(() => {
    const log = { screens: [], keys: [], lateness: [] };
    window.backgroundLog = log;
    const { present } = Module.kvizomatPage;
    Module.kvizomatPage.present = (...args) => {
      log.screens.push({ text: args[4], at: performance.now(), hidden: document.hidden });
      return present(...args);
    };
    document.addEventListener('keydown', (event) => {
      log.keys.push({ key: event.key, at: performance.now(), hidden: document.hidden });
    }, true);
    const probe = () => {
      const asked = performance.now();
      setTimeout(() => {
        log.lateness.push({ ms: performance.now() - asked - 50, hidden: document.hidden });
        probe();
      }, 50);
    };
    probe();
    return window.kvizomat.tones.length;
  });
  const marking = /(Vyznacime tvoje|Ak ste si isty\. Prosim\. Tak) /;

  const answeredAt = Date.now();
  await page.keyboard.press(letter.toLowerCase());
  await waitFor('the marking', () => page.evaluate((pattern) =>
    window.backgroundLog.screens.some((screen) => new RegExp(pattern).test(screen.text)), marking.source));
  await page.keyboard.press('F1');
  const front = await context.newPage();
  await front.bringToFront();
  // Polled by a timer: a hidden tab draws no frames.
  await page.waitForFunction(() => document.hidden, null, { polling: 100, timeout: kTimeout });
  await page.keyboard.press('Enter');
  // Hidden for two of the pause's three seconds at least: a whole
  // throttled wake-up.
  await sleep(2400 - (Date.now() - answeredAt));
  await page.bringToFront();
  await page.waitForFunction(() => !document.hidden, null, { polling: 100, timeout: kTimeout });
  await front.close();

  await assertRisingMotif(page, tonesBefore);
  const left = await waitFor('the next question with two options left', async () => {
    const now = await screenText(page);
    const shown = (now[7] || '').slice(0, 55).trimEnd();
    const options = [now[9] || '', now[10] || ''].flatMap((row) => [row.slice(0, 19), row.slice(19, 55)])
      .filter((text) => /^[ABCD]: /.test(text.trim()));
    return shown && shown !== question && now.some((row) => row.includes('Tvoja odpoved:')) &&
      !now.some((row) => row.includes('Rozmyslel som si to!')) && options.length === 2 && options;
  }, 60000);
  console.log(`after the fifty-fifty typed ahead: ${left.map((text) => text.trim()).join(' | ')}`);

  const log = await page.evaluate(() => window.backgroundLog);
  assert.ok(log.lateness.some((probe) => probe.hidden && probe.ms >= 500),
    `the hidden tab's timers were throttled: ${JSON.stringify(log.lateness.filter((probe) => probe.hidden))}`);
  assert.deepEqual(log.keys.map(({ key, hidden }) => ({ key, hidden })), [
    { key: letter.toLowerCase(), hidden: false }, { key: 'F1', hidden: false }, { key: 'Enter', hidden: true },
  ], 'the answer and F1 typed before the tab was hidden, Enter while it was');
  const after = log.screens.filter((screen) => screen.at >= log.keys[0].at);
  const marked = after.findIndex((screen) => marking.test(screen.text));
  assert.match(after[marked].text, new RegExp(`(Vyznacime tvoje|Tak) ${letter}`));
  const judged = after.findIndex((screen) => screen.text.includes('No, klobuk dole.'));
  assert.ok(judged > marked, 'the correct answer\'s title after its marking');
  const hiddenAt = log.keys[2].at;
  assert.ok(hiddenAt > after[marked].at && hiddenAt < after[judged].at, 'the tab hidden during the pause');
  // The pause after the marking, 3 s, begun before the tab was hidden and
  // ended after the return: within 1 % of its length, neither cut short nor
  // late by the throttled timer.
  const paused = after[judged].at - after[marked].at;
  console.log(`from the marking to the judgement: ${paused.toFixed(1)} ms, hidden for most of it`);
  assert.ok(Math.abs(paused - 3000) <= 30, `the pause after the marking lasted ${paused} ms, not 3000 ms`);
  await fixture.stop();
}

// The programs' own lines come out in the page's language, the system's
// error text inside them too: a game that ends on a file it cannot read
// says so after the page's end notice, with the error number and exit
// status a terminal gives (2, not the browser C library's 44), and
// kvizomat-sady's report of an imported set counts in the language's form.
// A browser that asks for a language the page does not have gets Slovak
// lines, as the page is.
async function programLines(fixture) {
  const cases = [
    { locale: 'sk', ended: 'Hra sa skončila.',
      line: '/kvizomat/kvizomat.cfg: Adresár alebo súbor neexistuje (chyba 2)',
      imported: (number) => `otazky.l${number} a otazky.b${number}: 15 otázok` },
    { locale: 'en-US', ended: 'The game has ended.',
      line: '/kvizomat/kvizomat.cfg: No such file or directory (error 2)',
      imported: (number) => `otazky.l${number} and otazky.b${number}: 15 questions` },
    { locale: 'de', ended: 'Hra sa skončila.',
      line: '/kvizomat/kvizomat.cfg: Adresár alebo súbor neexistuje (chyba 2)',
      imported: (number) => `otazky.l${number} a otazky.b${number}: 15 otázok` },
  ];
  for (const [at, { locale, ended, line, imported }] of cases.entries()) {
    fixture.locale = locale;
    const where = `under ${locale}`;
    const page = await fixture.openPage();
    // The same folder for every case: each import takes the next number.
    assert.deepEqual(await setsReport(page, () => page.setInputFiles('#csv-upload', path.join(kSpreadsheets, 'set.csv'))),
      [imported(`0${at}`)], where);
    await page.click('#sets-close');
    await page.evaluate(() => FS.unlink('/kvizomat/kvizomat.cfg'));
    await page.click('#play');
    await page.waitForFunction(() => window.kvizomat.ended, null, { timeout: kTimeout });
    assert.deepEqual(await page.evaluate(() => window.kvizomat.ended), { program: 'kvizomat', status: 2, error: line },
      where);
    assert.equal(await page.textContent('#notice-text'), `${ended}\n${line}`, where);
    await fixture.stop();
  }
}

const scenarios = {
  play, folder, tabs, editor, password, files, hosted, winner, language, spreadsheets, shipped, background,
  'phone-spreadsheet': phoneSpreadsheet, 'program-lines': programLines,
  phone: (fixture) => phone(fixture, 'phone'),
  landscape: (fixture) => phone(fixture, 'landscape'),
};

const options = scenarioArguments(process.argv.slice(2), ['page', 'folder', 'answers']);
const scenario = scenarios[options.scenario];
assert.ok(scenario, `unknown scenario ${options.scenario}`);
const fixture = new Fixture(options);
try {
  await scenario(fixture);
} finally {
  if (fixture.context) {
    await fixture.close().catch(() => {});
  }
  fixture.cleanUp();
}
