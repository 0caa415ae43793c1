// Kvizomat in a real browser: the built kvizomat-web on a free loopback
// port, Debian's Chromium driven by playwright-core, the screen read back
// through xterm.js's buffer. One scenario a run:
//
//   play    with the game folder given relative to the server's folder:
//           name, rules, the first question and its colours, a correct
//           answer with the rising motif's tones as the page received them,
//           blinking, F1's lifeline menu, the Ctrl+Q button, the end notice
//           and a new game; the latency from a key to the changed screen
//   close   closing the page ends its game's process
//   limit   a page beyond --max-games is refused with a message, a closed
//           page frees its slot, and an allowed companion is offered
//   guard   a foreign Origin or Host is refused; an oversized message
//           closes the connection and ends its game
//   wide    a 40-column screen drawn in letters twice as wide, and the
//           80-column screen after it drawn as before
//   start   a --folder that no game could start in is refused before the
//           server listens, in the locale's language, as is a wrong
//           option; with setup offered, a folder without settings is served
//   faults  a program that cannot start, or stops on a file, says why in
//           the page in the player's language, and how to mend it
//   tones   the tones as the page schedules them on the audio clock: runs,
//           repeats and a cut fed to the terminal, then a game's rising
//           motif and its praise's clicks, cut by Ctrl+C as they play
//
// Usage: node browser_test.mjs SCENARIO --server PATH --settings-tool PATH
//        --answers-tool PATH [--screenshot PATH]
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { findOnPath, kTimeout, launchChromium, scenarioArguments, sleep, waitFor } from '../support/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

// A process's end, which the sanitizer build's leak check at exit can
// stretch to seconds on a loaded machine.
const kProcessTimeout = 20000;

// Processes whose parent is the given one.
function childrenOf(pid) {
  const children = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === pid && fields[0] !== 'Z') {
        children.push(Number(entry));
      }
    } catch {
      // gone meanwhile
    }
  }
  return children;
}

class Fixture {
  constructor(options) {
    this.options = options;
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-web-'));
    this.server = null;
    this.context = null;
  }

  // relative: the server is started beside the game folder and given its
  // name alone, as a player types --folder play. descriptorLimit: the
  // server runs under that limit of open files. without: files of the
  // game folder taken away before the start.
  async startServer(extra = [], { relative = false, descriptorLimit, without = [] } = {}) {
    this.prepareFolder(without);
    const folder = relative ? path.basename(this.folder) : this.folder;
    const command = [this.options.server, '--listen', '127.0.0.1:0', '--folder', folder, ...extra];
    if (descriptorLimit) {
      command.unshift('/bin/sh', '-c', `ulimit -n ${descriptorLimit} && exec "$0" "$@"`);
    }
    this.server = spawn(command[0], command.slice(1), {
      cwd: path.dirname(this.folder),
      // The server's lines are read in English, whatever the caller's locale.
      env: { ...process.env, LANGUAGE: '', LC_ALL: 'C.UTF-8' },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.serverExit = new Promise((resolve) => this.server.on('exit', (code, signal) => resolve({ code, signal })));
    let output = '';
    this.server.stdout.on('data', (chunk) => {
      output += chunk;
    });
    this.errors = '';
    this.server.stderr.on('data', (chunk) => {
      this.errors += chunk;
      process.stderr.write(chunk);
    });
    const port = await waitFor('the server to say where it listens', () => {
      const match = output.match(/listening on 127\.0\.0\.1:(\d+)\nOpen http:\/\/127\.0\.0\.1:\d+\/\S* in a web browser/);
      return match && Number(match[1]);
    }, 10000);
    this.port = port;
    this.url = `http://127.0.0.1:${port}/`;
  }

  // The default settings and an empty hall of fame, but for those without.
  prepareFolder(without = []) {
    execFileSync(this.options['settings-tool'], { cwd: this.folder });
    fs.writeFileSync(path.join(this.folder, 'kvizomat.lhm'), '');
    for (const name of without) {
      fs.rmSync(path.join(this.folder, name));
    }
  }

  async browser() {
    if (!this.context) {
      this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-chromium-'));
      this.context = await launchChromium(this.profile, {
        viewport: { width: 1280, height: 820 },
        // A Slovak player's browser unless a scenario asks for another.
        locale: this.locale || 'sk-SK',
      });
    }
    return this.context;
  }

  async openPage() {
    const context = await this.browser();
    const page = await context.newPage();
    page.on('pageerror', (error) => {
      throw error;
    });
    await page.goto(this.url);
    await page.waitForFunction(() => window.kvizomat && window.kvizomat.term && window.kvizomat.term.element);
    return page;
  }

  // Stops the server as a user would and checks that it left nothing.
  async stop() {
    if (this.context) {
      await this.context.close();
      this.context = null;
    }
    if (this.server) {
      const pid = this.server.pid;
      this.server.kill('SIGTERM');
      const exit = await this.serverExit;
      this.server = null;
      assert.deepEqual(exit, { code: 0, signal: null }, 'the server exits 0 on SIGTERM');
      assert.deepEqual(childrenOf(pid), [], 'no game outlives the server');
    }
  }

  cleanUp() {
    if (this.server) {
      this.server.kill('SIGKILL');
    }
    if (this.proxy) {
      this.proxy.kill('SIGKILL');
    }
    for (const folder of [this.folder, this.profile, this.proxyFolder]) {
      if (folder) {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    }
  }
}

// --- The screen, through xterm.js's buffer ----------------------------------

function screenOf(page) {
  return page.evaluate(() => {
    const buffer = window.kvizomat.term.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; ++y) {
      rows.push(buffer.getLine(buffer.viewportY + y).translateToString(true));
    }
    return rows;
  });
}

async function waitForText(page, text, timeout = kTimeout) {
  try {
    return await waitFor(`"${text}" on the screen`, async () => {
      const rows = await screenOf(page);
      return rows.some((row) => row.includes(text)) && rows;
    }, timeout);
  } catch (error) {
    error.message += `; the screen:\n${(await screenOf(page)).join('\n')}`;
    throw error;
  }
}

// The cell at column x, row y (both from 1): its character, its colours as
// ANSI palette numbers and its blink.
// From the name prompt through the rules to the first question.
async function toFirstQuestion(page, name = 'Fero') {
  await waitForText(page, 'A ty:');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');
  return waitForText(page, 'Tvoja odpoved:', 60000);
}

function cellAt(page, x, y) {
  return page.evaluate(([column, row]) => {
    const buffer = window.kvizomat.term.buffer.active;
    const cell = buffer.getLine(buffer.viewportY + row - 1).getCell(column - 1);
    return {
      glyph: cell.getChars(),
      fg: cell.isFgDefault() ? 'default' : cell.getFgColor(),
      bg: cell.isBgDefault() ? 'default' : cell.getBgColor(),
      blink: Boolean(cell.isBlink()),
    };
  }, [x, y]);
}

// PC colour -> the ANSI palette number the game's terminal backend uses.
const kAnsiOfPc = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15];

// --- Scenarios --------------------------------------------------------------

async function measureKeyLatency(page, keys) {
  const latencies = [];
  for (const key of keys) {
    await page.evaluate(() => {
      window.kvizomatProbe = { pressed: 0, drawn: 0 };
      document.addEventListener('keydown', () => {
        window.kvizomatProbe.pressed = performance.now();
      }, { capture: true, once: true });
      const listener = window.kvizomat.term.onRender(() => {
        if (window.kvizomatProbe.pressed) {
          window.kvizomatProbe.drawn = performance.now();
          listener.dispose();
        }
      });
    });
    await page.keyboard.press(key);
    const probe = await waitFor('the typed key on the screen', () => page.evaluate(
      () => window.kvizomatProbe.drawn && window.kvizomatProbe), 5000);
    latencies.push(probe.drawn - probe.pressed);
  }
  latencies.sort((a, b) => a - b);
  return latencies;
}

async function play(fixture) {
  await fixture.startServer([], { relative: true });
  const page = await fixture.openPage();
  const answers = JSON.parse(execFileSync(fixture.options['answers-tool'], { encoding: 'utf8' }));

  await waitForText(page, 'A ty:');
  // The name, letter by letter, each key timed to the screen it changes.
  const latencies = await measureKeyLatency(page, ['F', 'e', 'r', 'o']);
  console.log(`latency from a key press to the changed screen: median ${latencies[2].toFixed(1)} ms, ` +
    `fastest ${latencies[0].toFixed(1)} ms, slowest ${latencies[3].toFixed(1)} ms`);
  assert.ok(latencies[3] < 2000, `every typed key shows within two seconds: ${latencies}`);
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');

  const rows = await waitForText(page, 'Tvoja odpoved:', 60000);
  // Row 8 up to the information column's frame at column 56.
  const question = rows[7].slice(0, 55).trimEnd();
  const letter = answers[question];
  assert.ok(letter, `row 8 holds a level-1 question: "${question}"`);
  if (fixture.options.screenshot) {
    await page.screenshot({ path: fixture.options.screenshot });
  }
  // The information column in its colours, the options' labels, the frame.
  assert.deepEqual(await cellAt(page, 59, 2), { glyph: 'H', fg: kAnsiOfPc[15], bg: kAnsiOfPc[0], blink: false });
  assert.deepEqual(await cellAt(page, 59, 3), { glyph: 'F', fg: kAnsiOfPc[2], bg: kAnsiOfPc[0], blink: false });
  assert.equal((await cellAt(page, 56, 5)).glyph, '║');
  assert.equal((await cellAt(page, 56, 5)).fg, kAnsiOfPc[15]);
  assert.equal(rows[2].slice(58, 62), 'Fero');
  for (const [x, y, label] of [[1, 10, 'A'], [20, 10, 'B'], [1, 11, 'C'], [20, 11, 'D']]) {
    const cell = await cellAt(page, x, y);
    assert.equal(cell.glyph, label);
    assert.equal(cell.blink, false);
  }
  assert.deepEqual(await cellAt(page, 1, 8), { glyph: question[0], fg: kAnsiOfPc[7], bg: kAnsiOfPc[0], blink: false });
  console.log(`question "${question}" (answer ${letter})`);
  // The ladder's colours as drawn: the PC colours themselves, not the
  // browser's idea of ANSI yellow or red.
  assert.equal((await cellAt(page, 58, 10)).fg, kAnsiOfPc[14]);
  assert.equal((await cellAt(page, 59, 19)).fg, kAnsiOfPc[12]);
  assert.equal((await cellAt(page, 59, 24)).bg, kAnsiOfPc[1]);
  const drawn = await page.evaluate(() => {
    const rows = document.querySelectorAll('.xterm-rows > div');
    const spanWith = (row, text) => [...rows[row - 1].querySelectorAll('span')].find((span) => span.textContent.includes(text));
    return {
      top: getComputedStyle(spanWith(10, '15:')).color,
      sixth: getComputedStyle(spanWith(19, '6:')).color,
      question: getComputedStyle(spanWith(8, 'A') || rows[7]).color,
      bar: getComputedStyle(spanWith(24, '1:')).backgroundColor,
      font: getComputedStyle(rows[0]).fontFamily,
    };
  });
  assert.deepEqual(drawn, {
    top: 'rgb(255, 255, 85)',
    sixth: 'rgb(255, 85, 85)',
    question: 'rgb(170, 170, 170)',
    bar: 'rgb(0, 0, 170)',
    font: drawn.font,
  });
  assert.ok(await page.evaluate(() => document.fonts.check('24px "Kvizomat Mono"', '║▒█')), 'the served font is in use');

  // The answer: marked, judged, the rising motif as announced to the page.
  const tonesBefore = await page.evaluate(() => window.kvizomat.tones.length);
  await page.keyboard.press(letter.toLowerCase());
  const optionPlace = { A: [1, 10], B: [20, 10], C: [1, 11], D: [20, 11] }[letter];
  const blinking = await waitFor('the correct answer blinking', async () => {
    const cell = await cellAt(page, ...optionPlace);
    return cell.blink && cell;
  }, 15000);
  assert.equal(blinking.fg, kAnsiOfPc[2], 'the correct answer blinks in green');
  // Shown as blink: the blinking cell's span carries the blinking class.
  await waitFor('a blinking span on the page', () => page.evaluate(
    () => document.querySelectorAll('.xterm-rows .kvizomat-blink').length > 0), 5000);
  const motif = [];
  for (let hz = 600; hz <= 900; hz += 50) {
    motif.push({ hz, ms: 100 }, { hz: 0, ms: 10 });
  }
  motif.push({ hz: 1000, ms: 300 });
  const received = await waitFor('the rising motif', async () => {
    const tones = (await page.evaluate(() => window.kvizomat.tones)).slice(tonesBefore).map(({ hz, ms }) => ({ hz, ms }));
    const first = tones.findIndex((tone) => tone.hz === 600);
    return first >= 0 && tones.length >= first + motif.length + 1 && tones.slice(first);
  }, 15000);
  assert.deepEqual(received.slice(0, motif.length), motif, 'the rising motif, tone by tone');
  assert.equal(received[motif.length].hz, 0, 'silence after the motif');

  // Level 2: F1 opens the lifeline menu, with the way back.
  await waitForText(page, '2:   1000');
  await waitForText(page, 'Tvoja odpoved:');
  await page.keyboard.press('F1');
  await waitForText(page, 'Rozmyslel som si to!');
  const menu = await screenOf(page);
  assert.ok(menu.slice(15, 20).some((row) => row.includes('50:50')), menu.join('\n'));
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  await sleep(500);

  // The on-page button walks away, as Ctrl+Q does.
  await page.click('#walk-away');
  await waitForText(page, 'Sam si tak rozhodol. Ahoj.');
  await waitForText(page, 'Podakovania:');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Kvizomatom sa stali:');
  await waitForText(page, 'Ako inak.');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Hrame odznova?');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');

  // The game ended: the page says so and offers a new one.
  await page.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
  assert.equal(await page.textContent('#notice-text'), 'Hra sa skončila.');
  assert.deepEqual(await page.evaluate(() => window.kvizomat.ended), { status: 0 });
  await page.click('#new-game');
  await waitForText(page, 'A ty:');
  await fixture.stop();
}

async function close(fixture) {
  await fixture.startServer();
  const page = await fixture.openPage();
  await waitForText(page, 'A ty:');
  const games = childrenOf(fixture.server.pid);
  assert.equal(games.length, 1, 'one game for the page');
  await page.close();
  await waitFor('the game to end after its page closed', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  assert.ok(!fs.existsSync(`/proc/${games[0]}`) || fs.readFileSync(`/proc/${games[0]}/stat`, 'utf8').includes(') Z'),
    'the game process is gone');
  // A reload is a close and an open: one game again, never two.
  const second = await fixture.openPage();
  await waitForText(second, 'A ty:');
  await second.reload();
  await waitForText(second, 'A ty:');
  await waitFor('one game after the reload', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  // A running game is hung up when the server stops.
  await fixture.stop();
}

async function limit(fixture) {
  await fixture.startServer(['--max-games', '1', '--allow', 'setup']);
  const first = await fixture.openPage();
  await waitForText(first, 'A ty:');
  const second = await fixture.openPage();
  await second.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
  assert.equal(await second.textContent('#notice-text'),
    'Server je plný: naraz tu môže bežať iba 1 hra. Skús to o chvíľu znova.');
  // The count's form for other limits, in both of the page's languages, and
  // the language the browser's list picks.
  const said = await second.evaluate(() => [1, 3, 8].map((games) => [
    window.kvizomat.refusalText({ reason: 'full', games }, 'kvizomat', 'sk'),
    window.kvizomat.refusalText({ reason: 'full', games }, 'kvizomat', 'en')]));
  assert.deepEqual(said, [
    ['Server je plný: naraz tu môže bežať iba 1 hra. Skús to o chvíľu znova.',
      'The server is full: it runs at most 1 game at a time. Try again in a moment.'],
    ['Server je plný: naraz tu môžu bežať najviac 3 hry. Skús to o chvíľu znova.',
      'The server is full: it runs at most 3 games at a time. Try again in a moment.'],
    ['Server je plný: naraz tu môže bežať najviac 8 hier. Skús to o chvíľu znova.',
      'The server is full: it runs at most 8 games at a time. Try again in a moment.'],
  ]);
  assert.deepEqual(await second.evaluate(() => [['en-US', 'sk'], ['sk-SK', 'en'], ['de-DE', 'en-GB'], ['de'], []]
    .map((languages) => window.kvizomat.languageOf(languages))), ['en', 'sk', 'en', 'sk', 'sk']);
  assert.deepEqual(await second.evaluate(() => ['kvizomat', 'setup', 'otazky']
    .map((program) => window.kvizomat.endText(program, 'sk'))),
  ['Hra sa skončila.', 'Nastavenia sa skončili.', 'Editor otázok sa skončil.']);
  assert.equal(childrenOf(fixture.server.pid).length, 1, 'the refused page started no game');
  // The end notice offers the game and the companion allowed, no other.
  assert.deepEqual(await second.$$eval('#notice-buttons button', (buttons) => buttons.map((b) => b.id)),
    ['new-game', 'start-setup']);
  await first.close();
  await waitFor('the slot to be free', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  await second.click('#start-setup');
  await waitForText(second, 'Reset do normalu');
  await second.close();
  await waitFor('the slot to be free again', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  const third = await fixture.openPage();
  await waitForText(third, 'A ty:');
  await fixture.stop();
}

// A WebSocket handshake by hand, so that its headers can be anything.
function handshake(port, headers, url = '/play/kvizomat') {
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: '127.0.0.1',
      port,
      path: url,
      headers: {
        Connection: 'Upgrade',
        Upgrade: 'websocket',
        'Sec-WebSocket-Version': '13',
        'Sec-WebSocket-Key': crypto.randomBytes(16).toString('base64'),
        'Sec-WebSocket-Protocol': 'kvizomat',
        ...headers,
      },
    });
    if (headers.Upgrade === 'h2c') {
      for (const name of ['Sec-WebSocket-Version', 'Sec-WebSocket-Key', 'Sec-WebSocket-Protocol']) {
        request.removeHeader(name);
      }
    }
    request.on('upgrade', (response, socket) => resolve({ status: response.statusCode, socket,
      extensions: response.headers['sec-websocket-extensions'] }));
    request.on('response', (response) => {
      response.resume();
      resolve({ status: response.statusCode });
    });
    request.on('error', (error) => (error.code === 'ECONNRESET' ? resolve({ status: 'reset' }) : reject(error)));
    request.end();
  });
}

function maskedBinaryFrame(length) {
  const header = Buffer.from([0x82, 0x80 | 127, 0, 0, 0, 0, 0, 0, 0, 0]);
  header.writeBigUInt64BE(BigInt(length), 2);
  const mask = crypto.randomBytes(4);
  const payload = Buffer.alloc(length, 0x61);
  for (let i = 0; i < length; ++i) {
    payload[i] ^= mask[i % 4];
  }
  return Buffer.concat([header, mask, payload]);
}

function get(port, url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function headersOf(port, url) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url }, (response) => {
      response.resume();
      resolve(response.headers);
    }).on('error', reject);
  });
}

// The processor time a process has used, in clock ticks.
function cpuTicks(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

function statusOf(port, url) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url }, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on('error', reject);
  });
}

function bodyOf(port, url) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: url }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve(body));
    }).on('error', reject);
  });
}

async function guard(fixture) {
  await fixture.startServer();
  const host = `127.0.0.1:${fixture.port}`;
  // The page's files from a fixed table; nothing else is served.
  for (const [url, status] of [['/', 200], ['/xterm.mjs', 200], ['/kvizomat-mono.ttf', 200],
    ['/../../etc/passwd', 404], ['/%2e%2e/%2e%2e/etc/passwd', 404], ['/index.html/../../etc/passwd', 404],
    ['/kvizomat.cfg', 404]]) {
    assert.equal(await statusOf(fixture.port, url), status, url);
  }
  // The notices go with the page: its licences, linked from it, and
  // xterm.js's own at the head of the script.
  const notices = await bodyOf(fixture.port, '/licenses.txt');
  for (const notice of ['Copyright (c) 2026-2027 The Kvizomat developers',
    'Copyright (c) 2017-2019, The xterm.js authors', 'Microsoft Corporation', 'Permission is hereby granted']) {
    assert.ok(notices.includes(notice), `licenses.txt holds ${notice}`);
  }
  assert.match(await bodyOf(fixture.port, '/'), /<link rel="license" href="licenses.txt(\?v=[0-9a-f]+)?">/);
  const script = await bodyOf(fixture.port, '/xterm.mjs');
  assert.match(script.slice(0, 2000), /^\/\*! xterm\.js [^]*The xterm\.js authors[^]*Permission is hereby granted/);
  const refusals = [
    { Host: host, Origin: 'http://evil.example' },
    { Host: host, Origin: `http://localhost:${fixture.port}` },
    { Host: host },
    // A name re-pointed at this machine: host and origin agree, the name is foreign.
    { Host: `evil.example:${fixture.port}`, Origin: `http://evil.example:${fixture.port}` },
    { Host: `127.evil.example:${fixture.port}`, Origin: `http://127.evil.example:${fixture.port}` },
    { Host: `127.0.0.1.evil.example:${fixture.port}`, Origin: `https://127.0.0.1.evil.example:${fixture.port}` },
    // The server's internal protocols are never a visitor's, from any origin.
    ...['kvizomat-terminal', 'kvizomat-signals', 'kvizomat-listener'].flatMap((protocol) => [
      { Host: host, Origin: `http://${host}`, 'Sec-WebSocket-Protocol': protocol },
      { Host: host, Origin: 'http://evil.example', 'Sec-WebSocket-Protocol': protocol },
    ]),
    // HTTP/1.1 and WebSocket only.
    { Host: host, Connection: 'Upgrade, HTTP2-Settings', Upgrade: 'h2c', 'HTTP2-Settings': 'AAMAAABkAARAAAAAAAIAAAAA',
      'Sec-WebSocket-Protocol': undefined },
  ];
  for (const headers of refusals) {
    for (const name of Object.keys(headers)) {
      if (headers[name] === undefined) {
        delete headers[name];
      }
    }
    const answer = await handshake(fixture.port, headers);
    assert.notEqual(answer.status, 101, `refused: ${JSON.stringify(headers)}`);
    if (answer.socket) {
      answer.socket.destroy();
    }
  }
  // Only the programs offered, by their names: the companions are not
  // allowed here, and nothing else is a program.
  const ownOrigin = { Host: host, Origin: `http://${host}` };
  for (const url of ['/play/setup', '/play/otazky', '/play/../game/kvizomat', '/play/kvizomat/x', '/play/', '/']) {
    const answer = await handshake(fixture.port, ownOrigin, url);
    assert.notEqual(answer.status, 101, `refused: ${url}`);
    if (answer.socket) {
      answer.socket.destroy();
    }
  }
  assert.equal(childrenOf(fixture.server.pid).length, 0, 'no game for a refused handshake');

  // No other site may frame the page or load anything into it.
  const pageHeaders = await headersOf(fixture.port, '/');
  assert.match(pageHeaders['content-security-policy'], /frame-ancestors 'self'/);
  assert.match(pageHeaders['content-security-policy'], /default-src 'self'/);
  assert.equal(pageHeaders['x-frame-options'], 'SAMEORIGIN');

  // Light on the wire: compressed, revalidated, and cached for good under
  // the versioned addresses the page uses.
  const index = await get(fixture.port, '/', { 'Accept-Encoding': 'gzip, deflate, br' });
  assert.equal(index.headers['content-encoding'], 'gzip');
  assert.equal(index.headers['cache-control'], 'no-cache');
  const html = zlib.gunzipSync(index.body).toString('utf8');
  const xtermScript = html.match(/<link rel="modulepreload" href="(xterm\.mjs\?v=[0-9a-f]+)">/);
  assert.ok(xtermScript, 'index.html names xterm.mjs by its version');
  const plainIndex = await get(fixture.port, '/');
  assert.equal(plainIndex.headers['content-encoding'], undefined);
  assert.equal(plainIndex.body.toString('utf8'), html);
  const versioned = await get(fixture.port, `/${xtermScript[1]}`, { 'Accept-Encoding': 'gzip' });
  assert.equal(versioned.status, 200);
  assert.equal(versioned.headers['content-encoding'], 'gzip');
  assert.match(versioned.headers['cache-control'], /max-age=31536000, immutable/);
  assert.ok(versioned.body.length * 3 < zlib.gunzipSync(versioned.body).length, 'xterm.js compresses');
  const again = await get(fixture.port, `/${xtermScript[1]}`, { 'Accept-Encoding': 'gzip',
    'If-None-Match': versioned.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  // The game's stream deflated too.
  const deflated = await handshake(fixture.port, { Host: host, Origin: `http://${host}`,
    'Sec-WebSocket-Extensions': 'permessage-deflate; client_max_window_bits' });
  assert.equal(deflated.status, 101);
  assert.match(deflated.extensions || '', /permessage-deflate/);
  await waitFor('its game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  deflated.socket.destroy();
  await waitFor('its game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);

  // The page's own origin under https, as behind a TLS proxy.
  const secure = await handshake(fixture.port, { Host: host, Origin: `https://${host}` });
  assert.equal(secure.status, 101, 'the page served over https');
  await waitFor('its game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  secure.socket.destroy();
  await waitFor('its game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);

  // The page's own origin is let in; a message far beyond typing closes it.
  const accepted = await handshake(fixture.port, { Host: host, Origin: `http://${host}` });
  assert.equal(accepted.status, 101);
  await waitFor('its game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  const closed = new Promise((resolve) => {
    let received = Buffer.alloc(0);
    accepted.socket.on('data', (chunk) => {
      received = Buffer.concat([received, chunk]);
      // A close frame from the server: opcode 8, then the status.
      for (let at = 0; at + 1 < received.length;) {
        const opcode = received[at] & 0x0f;
        let length = received[at + 1] & 0x7f;
        let start = at + 2;
        if (length === 126) {
          length = received.readUInt16BE(at + 2);
          start = at + 4;
        } else if (length === 127) {
          length = Number(received.readBigUInt64BE(at + 2));
          start = at + 10;
        }
        if (start + length > received.length) {
          break;
        }
        if (opcode === 8) {
          resolve(received.readUInt16BE(start));
          return;
        }
        at = start + length;
      }
    });
    accepted.socket.on('close', () => resolve('closed without a close frame'));
  });
  accepted.socket.write(maskedBinaryFrame(64 * 1024));
  assert.equal(await closed, 1009, 'closed as too large');
  await waitFor('its game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  await fixture.stop();
}

// At its descriptor limit the server neither spins nor floods its log: it
// stops taking connections below the limit, says so once, and takes them
// again when some close.
async function descriptors(fixture) {
  await fixture.startServer(['--max-games', '1'], { descriptorLimit: 64 });
  const sockets = [];
  for (let i = 0; i < 120; ++i) {
    const socket = net.connect(fixture.port, '127.0.0.1');
    socket.on('error', () => {});
    sockets.push(socket);
  }
  await waitFor('the server to reach its cap', () => /connections open, the most/.test(fixture.errors), 10000);
  const before = cpuTicks(fixture.server.pid);
  await sleep(2000);
  const used = cpuTicks(fixture.server.pid) - before;
  assert.ok(used <= 20, `the server idles at its cap (${used} ticks in 2 s)`);
  assert.equal(fixture.errors.match(/connections open, the most/g).length, 1, 'the cap is said once');
  assert.doesNotMatch(fixture.errors, /accept|errno/, 'no accept errors');
  for (const socket of sockets) {
    socket.destroy();
  }
  const host = `127.0.0.1:${fixture.port}`;
  const answer = await waitFor('a game once the connections have closed', async () => {
    const attempt = await handshake(fixture.port, { Host: host, Origin: `http://${host}` });
    if (attempt.status !== 101 && attempt.socket) {
      attempt.socket.destroy();
    }
    return attempt.status === 101 && attempt;
  });
  await waitFor('its game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  answer.socket.destroy();
  await waitFor('its game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  await fixture.stop();
}

// A page whose network vanishes sends nothing more, not even a close: its
// game is ended and its slot free within 30 s, for the next player.
async function vanish(fixture) {
  await fixture.startServer(['--max-games', '1']);
  const host = `127.0.0.1:${fixture.port}`;
  const silent = await handshake(fixture.port, { Host: host, Origin: `http://${host}` });
  assert.equal(silent.status, 101);
  // Reads nothing and answers no ping, yet the connection stays open.
  silent.socket.pause();
  await waitFor('its game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  const since = Date.now();
  await waitFor('the silent page to be dropped', () => childrenOf(fixture.server.pid).length === 0, 45000);
  const freedAfter = Date.now() - since;
  assert.ok(freedAfter <= 30000, `slot freed after ${freedAfter} ms`);
  const next = await handshake(fixture.port, { Host: host, Origin: `http://${host}` });
  assert.equal(next.status, 101, 'the next player gets the slot');
  await waitFor('the next game', () => childrenOf(fixture.server.pid).length === 1, kProcessTimeout);
  next.socket.destroy();
  silent.socket.destroy();
  await waitFor('its game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  await fixture.stop();
}

// The page tells a stalled connection while no answer comes, and says when
// it gives up.
async function stall(fixture) {
  await fixture.startServer();
  const page = await fixture.openPage();
  await waitForText(page, 'A ty:');
  assert.equal(await page.isHidden('#connection'), true);
  process.kill(fixture.server.pid, 'SIGSTOP');
  // A stopped server can only end by SIGKILL (the machine's memory running
  // out, say): that is said as it is, not as a page that never stalled.
  const ended = fixture.serverExit.then(({ code, signal }) => {
    throw new Error(`the stopped server ended (status ${code}, signal ${signal})`);
  });
  ended.catch(() => {});
  try {
    const stalledSince = Date.now();
    await Promise.race([page.waitForSelector('#connection:not([hidden])', { timeout: 20000 }), ended]);
    assert.match(await page.textContent('#connection'), /Spojenie so serverom viazne/);
    await Promise.race([page.waitForSelector('#notice:not([hidden])', { timeout: 40000 }), ended]);
    assert.equal(await page.textContent('#notice-text'), 'Spojenie so serverom sa prerušilo.');
    const gaveUpAfter = Date.now() - stalledSince;
    assert.ok(gaveUpAfter <= 36000, `gave up after ${gaveUpAfter} ms`);
    assert.equal(await page.isHidden('#connection'), true, 'the stalled line goes with the notice');
  } finally {
    if (fixture.server.exitCode === null && fixture.server.signalCode === null) {
      process.kill(fixture.server.pid, 'SIGCONT');
    }
  }
  await fixture.stop();
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function findNginx() {
  try {
    return findOnPath('nginx');
  } catch {
    return '/usr/sbin/nginx';
  }
}

// The reverse proxy of the manual: the example configuration of docs/, on
// loopback, over TLS with a certificate made here, the page under a path of
// its own and a public name that is not the server's.
async function proxy(fixture) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-proxy-'));
  fixture.proxyFolder = work;
  const name = 'kvizomat.test';
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', `/CN=${name}`,
    '-addext', `subjectAltName=DNS:${name}`, '-keyout', path.join(work, 'key.pem'), '-out', path.join(work, 'cert.pem')],
  { stdio: 'ignore' });
  const proxyPort = await freePort();
  const origin = `https://${name}:${proxyPort}`;
  await fixture.startServer(['--base-path', '/kvizomat', '--origin', origin]);
  const example = fs.readFileSync(path.join(here, '..', '..', 'docs', 'nginx-kvizomat.conf'), 'utf8');
  const site = example
    .replace('listen 443 ssl;', `listen 127.0.0.1:${proxyPort} ssl;`)
    .replace('server_name quiz.example.org;', `server_name ${name};`)
    .replace('/etc/ssl/certs/quiz.example.org.pem', path.join(work, 'cert.pem'))
    .replace('/etc/ssl/private/quiz.example.org.key', path.join(work, 'key.pem'))
    .replace('http://127.0.0.1:8025', `http://127.0.0.1:${fixture.port}`);
  assert.notEqual(site, example);
  const temp = (kind) => `${kind}_temp_path ${path.join(work, kind)};`;
  fs.writeFileSync(path.join(work, 'nginx.conf'), `daemon off;
master_process off;
pid ${path.join(work, 'nginx.pid')};
error_log stderr warn;
events { worker_connections 64; }
http {
  access_log off;
  ${['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map(temp).join('\n  ')}
  ${site}
}
`);
  const nginx = spawn(findNginx(), ['-p', work, '-c', path.join(work, 'nginx.conf'), '-e', 'stderr'],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  fixture.proxy = nginx;
  const nginxExit = new Promise((resolve) => nginx.on('exit', resolve));
  await waitFor('nginx to listen', () => new Promise((resolve) => {
    const socket = net.connect(proxyPort, '127.0.0.1', () => {
      socket.destroy();
      resolve(true);
    });
    socket.on('error', () => resolve(false));
  }), 10000);

  fixture.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-chromium-'));
  fixture.context = await launchChromium(fixture.profile, {
    ignoreHTTPSErrors: true,
    viewport: { width: 1280, height: 820 },
    args: [`--host-resolver-rules=MAP ${name} 127.0.0.1`],
  });
  const page = await fixture.context.newPage();
  await page.goto(`${origin}/kvizomat/`);
  await page.waitForFunction(() => window.kvizomat && window.kvizomat.term && window.kvizomat.term.element);
  await waitForText(page, 'A ty:');
  assert.equal(childrenOf(fixture.server.pid).length, 1, 'the game runs behind the proxy');
  nginx.kill('SIGTERM');
  await nginxExit;
  fixture.proxy = null;
  await fixture.stop();
}

// A visitor who may use setup is not the machine's owner: with a password
// set, setup asks for it before anything, so "Reset do normalu" cannot
// remove it unasked, and a wrong one ends setup with the file as it was.
async function setupGate(fixture) {
  await fixture.startServer(['--allow', 'setup']);
  const settings = path.join(fixture.folder, 'kvizomat.cfg');
  const defaults = fs.readFileSync(settings, 'latin1');
  assert.ok(defaults.endsWith('_:0\r\n'));
  // "stare" in the filler form that setup and the game accept.
  const locked = `${defaults.slice(0, -3)}!!!s!!!t!!!a!!!r!!!e`;
  fs.writeFileSync(settings, locked, 'latin1');
  const page = await fixture.openPage();
  // The game's own gate first: three wrong tries end it.
  for (let attempt = 0; attempt < 3; ++attempt) {
    await waitForText(page, 'Heslo:');
    await page.keyboard.type('zle');
    await page.keyboard.press('Enter');
  }
  await page.waitForSelector('#notice:not([hidden])', { timeout: kTimeout });
  await page.click('#start-setup');
  const rows = await waitForText(page, 'Stare heslo:');
  assert.equal(rows[0].trim(), 'Zmeny: Heslo - Passwort');
  assert.ok(!rows.join('\n').includes('Reset do normalu'), 'no menu before the password');
  await page.keyboard.type('zle');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#notice:not([hidden])', { timeout: kTimeout });
  assert.equal(fs.readFileSync(settings, 'latin1'), locked, 'the settings file as it was');
  await page.click('#start-setup');
  await waitForText(page, 'Stare heslo:');
  await page.keyboard.type('stare');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Reset do normalu');
  await fixture.stop();
}

// Relative luminance contrast of two "rgb(r, g, b)" colours (WCAG).
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+/g).slice(0, 3).map((value) => {
      const c = Number(value) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// What a screen reader and a keyboard user get: the screen's text in a
// live region, a Slovak label, a line saying what to do first, readable
// page texts, and the keys back after a click beside the screen.
async function access(fixture) {
  await fixture.startServer();
  const page = await fixture.openPage();
  await waitForText(page, 'A ty:');
  assert.equal(await page.getAttribute('#screen', 'aria-hidden'), 'true');
  assert.equal(await page.getAttribute('.xterm-helper-textarea', 'aria-label'), 'Klávesnica hry Kvizomat');
  assert.equal(await page.getAttribute('#screen-text', 'aria-live'), 'polite');
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('A ty:'));
  assert.equal((await page.textContent('#first-key')).trim(), 'Napíš svoje meno a stlač Enter.');
  assert.equal(await page.isVisible('#first-key'), true);
  for (const selector of ['#hint', '#licenses', '#first-key']) {
    const colours = await page.$eval(selector, (element) => [getComputedStyle(element).color,
      getComputedStyle(document.getElementById('bar')).backgroundColor]);
    assert.ok(contrast(...colours) >= 4.5, `${selector} readable: ${colours} ${contrast(...colours).toFixed(1)}:1`);
  }
  // A click in the margin, beside the screen, and the typing goes on.
  await page.mouse.click(4, 4);
  await page.keyboard.type('Jano');
  await waitForText(page, 'Jano');
  assert.equal(await page.isVisible('#first-key'), false, 'the first-key line goes with the first key');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');
  const rows = await waitForText(page, 'Tvoja odpoved:', 60000);
  const question = rows[7].slice(0, 55).trim();
  await page.waitForFunction((text) => document.getElementById('screen-text').textContent.includes(text), question);
  const copy = await page.textContent('#screen-text');
  assert.ok(copy.includes('Jano'), 'the information column with the name');
  assert.ok(!/[═║╔╗╚╝]/.test(copy), 'no frames in the text copy');
  // The icon where browsers look for it.
  const icon = await get(fixture.port, '/favicon.ico');
  assert.equal(icon.status, 200);
  assert.equal(icon.headers['content-type'], 'image/png');
  await fixture.stop();
}

// On a phone: the keys it lacks under the screen, the screen as wide as the
// phone, a lifeline taken with the on-screen F1.
async function phone(fixture) {
  await fixture.startServer();
  fixture.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-chromium-'));
  fixture.context = await launchChromium(fixture.profile, {
    viewport: { width: 390, height: 844 },
    isMobile: true,
    hasTouch: true,
    deviceScaleFactor: 3,
  });
  const page = await fixture.context.newPage();
  await page.goto(fixture.url);
  await page.waitForFunction(() => window.kvizomat && window.kvizomat.term && window.kvizomat.term.element);
  await waitForText(page, 'A ty:');
  assert.equal(await page.isVisible('#keys'), true);
  const box = await page.$eval('#screen', (element) => element.getBoundingClientRect().toJSON());
  assert.ok(box.left >= 0 && box.right <= 390 && box.width >= 370, `the screen fills the phone's width: ${JSON.stringify(box)}`);
  // The name with the phone's own keyboard, then the on-screen keys only.
  await page.tap('#keys [data-key="Type"]');
  await page.keyboard.type('Zuzka');
  await waitForText(page, 'Zuzka');
  await page.tap('#keys [data-key="Enter"]');
  await waitForText(page, 'Ako to funguje:');
  await page.tap('#keys [data-key="Enter"]');
  await waitForText(page, 'Tvoja odpoved:', 60000);
  await page.tap('#keys [data-key="F1"]');
  await waitForText(page, 'Aky zolik si vyberies?');
  await waitForText(page, 'Zmiznu 2 nespravne odpovede.');
  await page.tap('#keys [data-key="Down"]');
  await page.tap('#keys [data-key="Up"]');
  await waitForText(page, 'Zmiznu 2 nespravne odpovede.');
  await page.tap('#keys [data-key="Enter"]');
  await waitFor('the menu to close', async () => !(await screenOf(page)).join('\n').includes('Aky zolik si vyberies?'));
  const notice = await page.$eval('#notice', (element) => element.hidden);
  assert.equal(notice, true, 'the game goes on');
  await fixture.stop();
}

// What is drawn over two terminal columns of a row (both from 1), read from
// the page's pixels: how wide the lit part is in terminal columns, and its
// colour.
async function drawnOver(page, column, row) {
  const box = await page.$eval('.xterm-screen', (element) => element.getBoundingClientRect().toJSON());
  const cell = { width: box.width / 80, height: box.height / 25 };
  const clip = { x: box.x + (column - 1) * cell.width, y: box.y + (row - 1) * cell.height, width: 2 * cell.width, height: cell.height };
  const shot = await page.screenshot({ clip });
  return page.evaluate(async (png) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const colourAt = (x, y) => Array.from(data.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3));
    // The background is the colour of most pixels; the glyph is what
    // stands out of it. The outermost pixel columns may be the neighbours'.
    const counts = new Map();
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const key = colourAt(x, y).join(',');
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
    const sorted = [...counts].sort((a, b) => b[1] - a[1]);
    const background = sorted[0][0];
    const ground = background.split(',').map(Number);
    const stands = (x, y) => colourAt(x, y).some((value, channel) => Math.abs(value - ground[channel]) > 64);
    let first = image.width;
    let last = -1;
    for (let y = 0; y < image.height; ++y) {
      for (let x = 1; x < image.width - 1; ++x) {
        if (stands(x, y)) {
          first = Math.min(first, x);
          last = Math.max(last, x);
        }
      }
    }
    const columnWidth = image.width / 2;
    return { columns: last < first ? 0 : (last - first + 1) / columnWidth, background, ink: sorted[1] && sorted[1][0] };
  }, shot.toString('base64'));
}

// The first place on the screen (column, row, from 1) where the text is.
function placeOf(rows, text) {
  const row = rows.findIndex((line) => line.includes(text));
  return row < 0 ? null : { column: rows[row].indexOf(text) + 1, row: row + 1 };
}

// A 40-column screen of the game, as the PC shows it: the walk-away on
// the first question, "Vyhra: Tak skoro?" in red letters twice as wide.
async function wide(fixture) {
  await fixture.startServer();
  const page = await fixture.openPage();
  await toFirstQuestion(page);
  assert.equal(await page.evaluate(() => window.kvizomat.columns), 80);
  await page.click('#walk-away');
  await waitForText(page, 'Sam si tak rozhodol. Ahoj.');
  // Each cell as the terminal gets it: its character and a blank.
  const rows = await waitForText(page, 'V y h r a :   T a k   s k o r o ?');
  const at = placeOf(rows, 'V y h r a');
  const letter = await drawnOver(page, at.column, at.row);
  const mode = await page.evaluate(() => window.kvizomat.columns);
  assert.equal(mode, 40, 'the page was told of the 40-column mode');
  if (fixture.options.screenshot) {
    await page.screenshot({ path: fixture.options.screenshot });
  }
  assert.equal(letter.background, '0,0,0', 'on black');
  assert.equal(letter.ink, '170,0,0', 'in red');
  assert.ok(letter.columns > 1.4, `the V fills both of its columns: ${letter.columns.toFixed(2)} columns wide`);
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Vyhra: Tak skoro?'),
    null, { timeout: 5000 });

  // The thanks screen after it is in 80 columns, drawn as before.
  await waitForText(page, 'Podakovania:');
  await waitFor('the 80-column mode', () => page.evaluate(() => window.kvizomat.columns === 80), 5000);
  const line = await waitForText(page, 'Chcel by som sa za pomoc podakovat:');
  const normal = placeOf(line, 'by som');
  // The y of "by", a blank after it: within its own column.
  const y = await drawnOver(page, normal.column + 1, normal.row);
  console.log(`drawn widths: the V of the 40-column screen ${letter.columns.toFixed(2)} columns, ` +
    `the y of the 80-column screen ${y.columns.toFixed(2)}`);
  assert.ok(y.columns > 0.5 && y.columns <= 1, `the y within its own column: ${y.columns.toFixed(2)} columns wide`);
  assert.equal(await page.evaluate(() => document.querySelector('#screen.kvizomat-wide')), null);
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Podakovania:'),
    null, { timeout: 5000 });
  await fixture.stop();
}

class Skipped extends Error {}

// The browser build's page beside the terminal page: the same server hands
// out the WebAssembly page at /offline/, which then plays in the browser
// alone, compressed on the wire and under a policy that lets its module run.
async function offline(fixture) {
  const folder = fixture.options['offline-page'];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Skipped(`the browser build's page is not built (${folder}): cmake --workflow --preset browser`);
  }
  await fixture.startServer();
  const context = await fixture.browser();
  const page = await context.newPage();
  const refusals = [];
  page.on('console', (message) => {
    if (/Content Security Policy|Refused to/.test(message.text())) {
      refusals.push(message.text());
    }
  });
  page.on('pageerror', (error) => refusals.push(String(error)));
  await page.goto(`${fixture.url}offline`);
  assert.ok(page.url().endsWith('/offline/'), `redirected to the folder: ${page.url()}`);
  await page.waitForSelector('#menu:not([hidden])', { timeout: kTimeout });
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('A ty:'), null,
    { timeout: kTimeout });
  assert.equal(childrenOf(fixture.server.pid).length, 0, 'the page plays without a game on the server');
  const module = await get(fixture.port, '/offline/index.wasm', { 'Accept-Encoding': 'gzip' });
  assert.equal(module.status, 200);
  assert.equal(module.headers['content-type'], 'application/wasm');
  assert.equal(module.headers['content-encoding'], 'gzip');
  assert.match(module.headers['content-security-policy'], /'wasm-unsafe-eval'/);
  for (const url of ['/offline/kvizomat.cfg', '/offline/index.html/x', '/offline/%2e%2e/kvizomat.cfg']) {
    assert.equal((await get(fixture.port, url)).status, 404, url);
  }
  assert.deepEqual(refusals, []);
  await fixture.stop();
}

// The server's operator learns of a folder no game starts in from its
// start, with what to do, instead of every visitor from an empty page.
async function start(fixture) {
  const settings = path.join(fixture.folder, 'kvizomat.cfg');
  const hallOfFame = path.join(fixture.folder, 'kvizomat.lhm');
  const cases = [
    {
      what: 'the game without settings',
      locale: 'C.UTF-8',
      without: ['kvizomat.cfg'],
      extra: [],
      status: 2,
      line: `${settings}: No such file or directory (error 2); run KVIZOMAT_DIR='${fixture.folder}' kvizomat-setup `
        + 'and choose "Reset do normalu" to write the default settings, or offer setup in the page with --allow setup',
    },
    {
      what: 'the game without settings, in Slovak',
      locale: 'sk_SK.UTF-8',
      without: ['kvizomat.cfg'],
      extra: [],
      status: 2,
      line: `${settings}: Adresár alebo súbor neexistuje (chyba 2); spusti KVIZOMAT_DIR='${fixture.folder}' `
        + 'kvizomat-setup a zvoľ „Reset do normalu“, čím zapíšeš predvolené nastavenia, alebo ponúkni nastavenia na '
        + 'stránke pomocou --allow setup',
    },
    {
      what: 'setup offered, the hall of fame missing',
      locale: 'C.UTF-8',
      without: ['kvizomat.cfg', 'kvizomat.lhm'],
      extra: ['--allow', 'setup'],
      status: 2,
      line: `${hallOfFame}: No such file or directory (error 2); the hall of fame is missing, so no winner could be `
        + `recorded: create it empty with touch '${hallOfFame}'`,
    },
    {
      what: 'a wrong option, in Slovak',
      locale: 'sk_SK.UTF-8',
      without: [],
      extra: ['--max-games', '0'],
      status: 64,
      line: '--max-games potrebuje číslo od 1 do 256',
    },
  ];
  for (const c of cases) {
    fixture.prepareFolder(c.without);
    const run = spawnSync(fixture.options.server, ['--listen', '127.0.0.1:0', '--folder', fixture.folder, ...c.extra], {
      env: { ...process.env, LANGUAGE: '', LC_ALL: c.locale },
      encoding: 'utf8',
      timeout: kProcessTimeout,
    });
    assert.equal(run.status, c.status, c.what);
    assert.equal(run.stderr.split('\n')[0], `kvizomat-web: ${c.line}`, c.what);
    assert.equal(run.stdout, '', `${c.what}: the server never listened`);
  }
  // The page's setup writes the settings with its reset.
  await fixture.startServer(['--allow', 'setup'], { without: ['kvizomat.cfg'] });
  await fixture.stop();
}

// A program that cannot start in the page, or stops on a file, says why in
// the player's language and who can mend it: the player through the page's
// setup where the server offers it and its reset writes what is missing,
// else whoever runs the server. The check's own line, whose fix is typed
// at the server, goes to the server's console, never to the page.
async function faults(fixture) {
  const settings = path.join(fixture.folder, 'kvizomat.cfg');
  const hallOfFame = path.join(fixture.folder, 'kvizomat.lhm');
  const noticeOf = async (page) => {
    await page.waitForSelector('#notice:not([hidden])', { timeout: kTimeout });
    return page.textContent('#notice-text');
  };
  // A browser of its own for each language (its profile gone with it).
  const newContext = async (locale) => {
    if (fixture.context) {
      await fixture.context.close();
      fixture.context = null;
    }
    fs.rmSync(fixture.profile, { recursive: true, force: true });
    fixture.locale = locale;
  };

  // Setup offered, the settings missing: the page's setup mends it.
  await fixture.startServer(['--allow', 'setup'], { without: ['kvizomat.cfg'] });
  let page = await fixture.openPage();
  assert.equal(await noticeOf(page), 'Hru sa nepodarilo spustiť. V priečinku hry chýbajú nastavenia (kvizomat.cfg). '
    + 'Otvor nastavenia tlačidlom „Nastavenia (setup)“ a zvoľ „Reset do normalu“.');
  assert.deepEqual(await page.evaluate(() => window.kvizomat.ended),
    { refused: { type: 'refused', reason: 'folder', fault: 'settings-missing', error: 2 } });
  assert.equal(childrenOf(fixture.server.pid).length, 0, 'no game started');
  assert.ok(!(await screenOf(page)).join('\n').includes('kvizomat-setup'), 'no fix for the server on the screen');
  assert.equal(fixture.errors, '', 'nothing for the server\'s operator to mend');
  await page.click('#start-setup');
  await waitForText(page, 'Reset do normalu');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Naozaj to chces?');
  await page.keyboard.press('Enter');
  await waitFor('the settings written by the page\'s setup', () => fs.existsSync(settings));
  await page.close();
  page = await fixture.openPage();
  await waitForText(page, 'A ty:');
  await page.close();
  await waitFor('the game to end', () => childrenOf(fixture.server.pid).length === 0, kProcessTimeout);
  await fixture.stop();
  await newContext('sk-SK');

  // Without setup: what is wrong, and whom to tell, in either language.
  await fixture.startServer();
  const cases = [
    {
      what: 'a folder in place of the hall of fame',
      locale: 'sk-SK',
      spoil: () => {
        fs.rmSync(hallOfFame);
        fs.mkdirSync(hallOfFame);
      },
      notice: 'Hru sa nepodarilo spustiť. Do siene slávy (kvizomat.lhm) sa nedá zapisovať. '
        + 'Povedz to tomu, kto spravuje tento server.',
      line: `${hallOfFame}: Is a directory (error 21); the hall of fame must be writable`,
    },
    {
      what: 'the settings missing, in English',
      locale: 'en-US',
      spoil: () => fs.rmSync(settings),
      notice: 'The game could not be started. The game folder has no settings (kvizomat.cfg). '
        + 'Tell whoever runs this server.',
    },
  ];
  for (const c of cases) {
    fixture.prepareFolder();
    c.spoil();
    await newContext(c.locale);
    page = await fixture.openPage();
    assert.equal(await noticeOf(page), c.notice, c.what);
    assert.equal(childrenOf(fixture.server.pid).length, 0, `${c.what}: no game started`);
    if (c.line) {
      // Said once a minute at most: the first case's line alone.
      assert.ok(fixture.errors.includes(`kvizomat-web: kvizomat cannot run for a page: ${c.line}`), fixture.errors);
    }
    await page.close();
    fs.rmSync(hallOfFame, { recursive: true, force: true });
  }

  // A game stopped on a file: the settings gone before its second game.
  fixture.prepareFolder();
  await newContext('sk-SK');
  page = await fixture.openPage();
  await toFirstQuestion(page);
  await page.keyboard.press('Control+q');
  await waitForText(page, 'Podakovania:');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Kvizomatom sa stali:');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Hrame odznova?');
  fs.rmSync(settings);
  await page.keyboard.press('Enter');
  assert.equal(await noticeOf(page), 'Hra sa zastavila. V priečinku hry chýbajú nastavenia (kvizomat.cfg). '
    + 'Povedz to tomu, kto spravuje tento server.');
  assert.deepEqual(await page.evaluate(() => window.kvizomat.ended), { status: 2, fault: 'settings-missing', error: 2 });
  // A file fault the check does not see: the error number alone.
  assert.deepEqual(await page.evaluate(() => ['sk', 'en'].map((language) =>
    window.kvizomat.endText('kvizomat', language, { status: 5 }))), [
    'Hra sa zastavila. Jeden zo súborov hry na serveri sa nedal použiť (chyba 5). '
      + 'Povedz to tomu, kto spravuje tento server.',
    'The game has stopped. One of the game\'s files on the server could not be used (error 5). '
      + 'Tell whoever runs this server.',
  ]);
  await fixture.stop();
}

// --- Tones on the audio clock ----------------------------------------------

// Times on the audio clock are sums of exact millisecond lengths: equal
// to well under a microsecond.
const kClockSlack = 1e-9;

function assertLength(sound, hz, ms, what) {
  assert.equal(sound.hz, hz, `${what}: ${hz} Hz`);
  assert.ok(Math.abs(sound.stop - sound.start - ms / 1000) < kClockSlack,
    `${what}: ${ms} ms, played ${((sound.stop - sound.start) * 1000).toFixed(6)} ms`);
}

function assertStartsAfter(sound, previous, ms, what) {
  assert.ok(Math.abs(sound.start - previous.start - ms / 1000) < kClockSlack,
    `${what}: starts ${ms} ms after the one before, not ${((sound.start - previous.start) * 1000).toFixed(6)} ms`);
}

// A cut run: what ended before the cut is whole, what was sounding is
// stopped there, and what was still to come never sounds.
function assertCut(sounds, runStart, everyMs, onMs, cutAt, what) {
  assert.ok(sounds.length > 0, `${what}: the run was played`);
  sounds.forEach((sound, index) => {
    const start = runStart + index * everyMs / 1000;
    assert.ok(Math.abs(sound.start - start) < kClockSlack, `${what}: tone ${index} in its place`);
    const end = Math.min(start + onMs / 1000, Math.max(cutAt, start));
    assert.ok(Math.abs(sound.stop - end) < kClockSlack,
      `${what}: tone ${index} stops at ${((end - runStart) * 1000).toFixed(3)} ms into the run, ` +
      `not ${((sound.stop - runStart) * 1000).toFixed(3)} ms`);
  });
  assert.ok(sounds.some((sound) => sound.stop === sound.start), `${what}: something of the run was dropped`);
}

async function tones(fixture) {
  await fixture.startServer();
  const page = await fixture.openPage();
  const answers = JSON.parse(execFileSync(fixture.options['answers-tool'], { encoding: 'utf8' }));
  await waitForText(page, 'A ty:');
  // The first key lets the page sound.
  await page.keyboard.press('F');
  await waitFor('the page\'s audio running', () => page.evaluate(
    () => window.kvizomat.audio && window.kvizomat.audio.state === 'running'), 10000);

  // The page's player, fed as the stream would feed it while the game is
  // quiet at its prompt: a repeated run, a run of its stretches, a long
  // run cut 93 ms in, and a tone after the cut.
  const fed = await page.evaluate(async () => {
    const k = window.kvizomat;
    const write = (data) => new Promise((resolve) => k.term.write(data, resolve));
    const from = k.played.length;
    const tonesFrom = k.tones.length;
    await write('\x1b]7717;*3;1000;7;0;8\x1b\\');
    await write('\x1b]7717;600;100;0;10;650;100\x1b\\');
    await write('\x1b]7717;*40;1000;7;0;8\x1b\\');
    await write('\x1b]7717;-;93\x1b\\');
    await write('\x1b]7717;500;50\x1b\\');
    return {
      played: k.played.slice(from).map(({ hz, start, stop }) => ({ hz, start, stop })),
      tones: k.tones.slice(tonesFrom).map(({ hz, ms }) => ({ hz, ms })),
    };
  });
  assert.equal(fed.played.length, 3 + 2 + 40 + 1, 'every tone of the messages scheduled');
  const [clicks, sweep, long, after] = [fed.played.slice(0, 3), fed.played.slice(3, 5), fed.played.slice(5, 45),
    fed.played[45]];
  clicks.forEach((click, index) => {
    assertLength(click, 1000, 7, `repeated click ${index}`);
    if (index > 0) {
      assertStartsAfter(click, clicks[index - 1], 15, `repeated click ${index}`);
    }
  });
  assertStartsAfter(sweep[0], clicks[0], 45, 'the run after the repeats');
  assertLength(sweep[0], 600, 100, 'the run\'s first tone');
  assertLength(sweep[1], 650, 100, 'the run\'s second tone');
  assertStartsAfter(sweep[1], sweep[0], 110, 'the run\'s second tone');
  assertStartsAfter(long[0], sweep[1], 100, 'the long run');
  assertCut(long, long[0].start, 15, 7, long[0].start + 0.093, 'the long run cut at 93 ms');
  assert.ok(Math.abs(after.start - (long[0].start + 0.093)) < kClockSlack, 'the tone after a cut starts at the cut');
  assertLength(after, 500, 50, 'the tone after the cut');
  const laidOut = [];
  for (let time = 0; time < 3; ++time) {
    laidOut.push({ hz: 1000, ms: 7 }, { hz: 0, ms: 8 });
  }
  laidOut.push({ hz: 600, ms: 100 }, { hz: 0, ms: 10 }, { hz: 650, ms: 100 });
  assert.deepEqual(fed.tones.slice(0, laidOut.length), laidOut, 'the stretches received, laid out');

  // A game: the rising motif of a correct answer played exactly, then
  // Ctrl+C as soon as the praise's clicks arrive: the game ends, and the
  // page is told to cut them where the game was.
  for (const key of 'ero') {
    await page.keyboard.press(key);
  }
  await page.keyboard.press('Enter');
  await waitForText(page, 'Ako to funguje:');
  await page.keyboard.press('Enter');
  const rows = await waitForText(page, 'Tvoja odpoved:', 60000);
  const letter = answers[rows[7].slice(0, 55).trimEnd()];
  assert.ok(letter, `row 8 holds a level-1 question: "${rows[7]}"`);
  const playedBefore = await page.evaluate(() => {
    const k = window.kvizomat;
    k.probe = { cutsBefore: k.cuts.length };
    // Before the page's own handler, which then plays the run as ever.
    const probe = k.term.parser.registerOscHandler(7717, (data) => {
      if (data.startsWith('*') && data.endsWith(';1000;7;0;8')) {
        k.probe.clicksFrom = k.played.length;
        k.probe.repeats = Number(data.slice(1, data.indexOf(';')));
        k.term.input('\x03', true);
        probe.dispose();
      }
      return false;
    });
    return k.played.length;
  });
  await page.keyboard.press(letter.toLowerCase());
  const game = await waitFor('the praise cut and the game ended', () => page.evaluate(() => {
    const k = window.kvizomat;
    return k.cuts.length > k.probe.cutsBefore && k.ended && {
      played: k.played.map(({ hz, start, stop }) => ({ hz, start, stop })),
      probe: k.probe,
      cuts: k.cuts.slice(k.probe.cutsBefore),
    };
  }), 30000);
  assert.equal(game.cuts.length, 1, 'one cut');
  const motifAt = game.played.findIndex((sound, index) => index >= playedBefore && sound.hz === 600);
  assert.ok(motifAt >= 0, 'the rising motif was played');
  const motif = game.played.slice(motifAt, motifAt + 8);
  motif.forEach((sound, index) => {
    if (index < 7) {
      assertLength(sound, 600 + 50 * index, 100, `the motif's note ${index}`);
    } else {
      assertLength(sound, 1000, 300, 'the motif\'s closing tone');
    }
    if (index > 0) {
      assertStartsAfter(sound, motif[index - 1], 110, `the motif's note ${index}`);
    }
  });
  const praise = game.played.slice(game.probe.clicksFrom);
  assert.equal(praise.length, game.probe.repeats, 'a click for every letter of the praise');
  const [cut] = game.cuts;
  assert.ok(cut.ms < 15 * game.probe.repeats, `cut ${cut.ms} ms into the praise's ${15 * game.probe.repeats} ms`);
  // Where the cut came after the audio had passed its point, the page
  // stops at once: nothing played can be taken back.
  const cutAt = Math.max(praise[0].start + cut.ms / 1000, cut.audioTime);
  assertCut(praise, praise[0].start, 15, 7, cutAt, 'the praise\'s clicks cut by Ctrl+C');
  await fixture.stop();
}

const kScenarios = {
  play, close, limit, guard, descriptors, vanish, stall, proxy, setupGate, access, phone, wide, offline, start,
  faults, tones,
};

const options = scenarioArguments(process.argv.slice(2), ['server', 'settings-tool', 'answers-tool']);
const scenario = kScenarios[options.scenario];
assert.ok(scenario, `scenario is one of ${Object.keys(kScenarios).join(', ')}`);
const fixture = new Fixture(options);
const timer = setTimeout(() => {
  console.error('the scenario took too long');
  fixture.cleanUp();
  process.exit(1);
}, 170000);
try {
  await scenario(fixture);
  console.log(`${options.scenario}: passed`);
} catch (error) {
  if (error instanceof Skipped) {
    console.log(`${options.scenario}: skipped: ${error.message}`);
    process.exitCode = 77;
  } else {
    console.error(error);
    process.exitCode = 1;
  }
} finally {
  clearTimeout(timer);
  if (fixture.context) {
    await fixture.context.close().catch(() => {});
  }
  fixture.cleanUp();
}
