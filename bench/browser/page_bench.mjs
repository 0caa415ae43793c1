// The browser page beside what it is compared with, measured in one run in
// Debian's Chromium (headless, a fresh profile for every opening):
//
//   - kvizomat.html opened from file:// until its menu, until the game's
//     name prompt is drawn ("Hrať" pressed by the page as soon as the menu
//     is there) and until it has settled (no new screen for a while);
//   - a static page of the same size from file://, until it is shown;
//   - kvizomat-web's terminal page on loopback until the same name prompt
//     is on its screen;
//   - the key-to-screen latency in the page: a key's event to the canvas
//     drawn with it, for each letter of a name.
//
// Usage: node page_bench.mjs --page kvizomat.html --server kvizomat-web
//        --settings-tool write_default_settings [--runs N]
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'web', 'package.json'));
const { chromium } = require('playwright-core');

// A screen counts as settled once the program has handed none for this long.
const kQuietMs = 300;

function parseArguments(argv) {
  const options = { runs: '7' };
  for (let at = 0; at < argv.length; at += 2) {
    options[argv[at].replace(/^--/, '')] = argv[at + 1];
  }
  for (const needed of ['page', 'server', 'settings-tool']) {
    if (!options[needed]) {
      throw new Error(`--${needed} is needed`);
    }
  }
  return options;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function withBrowser(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, viewport: { width: 1280, height: 900 }, args,
  });
  try {
    return await body(await context.newPage());
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Polls the page (every 10 ms) until the check holds; its value.
async function until(page, check) {
  for (;;) {
    const value = await page.evaluate(check);
    if (value) {
      return value;
    }
    await sleep(10);
  }
}

// Milliseconds from the navigation's start, in the page's own clock: its
// menu; the name prompt's first drawing; and the name prompt settled, the
// last drawing of a screen before the program handed none for a while.
// The menu's "Hrať" is pressed by the page itself the moment the menu
// shows, so that the driver's round trip is not counted.
async function filePage(url) {
  return withBrowser(async (page) => {
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const menu = document.getElementById('menu');
        new MutationObserver((changes, observer) => {
          if (!menu.hidden) {
            observer.disconnect();
            document.getElementById('play').click();
          }
        }).observe(menu, { attributes: true });
      });
    });
    await page.goto(url);
    const menu = await until(page, () => window.kvizomat && window.kvizomat.timing.menu);
    const first = await until(page, () => window.kvizomat.screenText.includes('A ty:') &&
      window.kvizomat.lastContentDrawn >= window.kvizomat.lastPresentedAt && window.kvizomat.lastContentDrawn);
    const settled = await until(page, `(() => performance.now() - window.kvizomat.lastPresentedAt >= ${kQuietMs} &&
      window.kvizomat.lastContentDrawn)()`);
    return { menu, first, settled };
  });
}

async function staticPage(url) {
  return withBrowser(async (page) => {
    await page.goto(url, { waitUntil: 'load' });
    return page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
    }));
  });
}

// The name prompt on xterm.js's screen, as bench/web_first_screen.mjs
// takes it.
async function terminalPage(url) {
  return withBrowser(async (page) => {
    await page.goto(url);
    return until(page, () => {
      const term = window.kvizomat && window.kvizomat.term;
      if (!term) {
        return false;
      }
      const buffer = term.buffer.active;
      for (let y = 0; y < buffer.length; ++y) {
        if (buffer.getLine(y).translateToString().includes('A ty:')) {
          return performance.now();
        }
      }
      return false;
    });
  });
}

async function keyLatencies(url) {
  return withBrowser(async (page) => {
    await page.goto(url);
    await page.waitForSelector('#menu:not([hidden])');
    await page.click('#play');
    await until(page, () => window.kvizomat.screenText.includes('A ty:'));
    await sleep(500);
    const latencies = [];
    for (const key of 'Ferko Mrkvicka') {
      await page.evaluate(() => {
        window.kvizomatProbe = { pressed: 0, drawn: 0 };
        document.addEventListener('keydown', () => {
          window.kvizomatProbe.pressed = performance.now();
          const drawn = window.kvizomat.lastContentDrawn;
          const look = () => {
            if (window.kvizomat.lastContentDrawn > drawn) {
              window.kvizomatProbe.drawn = window.kvizomat.lastContentDrawn;
            } else {
              requestAnimationFrame(look);
            }
          };
          requestAnimationFrame(look);
        }, { capture: true, once: true });
      });
      await page.keyboard.press(key === ' ' ? 'Space' : key);
      for (;;) {
        const probe = await page.evaluate(() => window.kvizomatProbe);
        if (probe.drawn) {
          latencies.push(probe.drawn - probe.pressed);
          break;
        }
        await sleep(5);
      }
      await sleep(50);
    }
    return latencies;
  });
}

async function startServer(options, folder) {
  execFileSync(options['settings-tool'], { cwd: folder });
  fs.writeFileSync(path.join(folder, 'kvizomat.lhm'), '');
  const server = spawn(options.server, ['--listen', '127.0.0.1:0', '--folder', folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let output = '';
  server.stdout.on('data', (chunk) => {
    output += chunk;
  });
  for (let waited = 0; waited < 10000; waited += 20) {
    const match = output.match(/listening on 127\.0\.0\.1:(\d+)/);
    if (match) {
      return { server, url: `http://127.0.0.1:${match[1]}/` };
    }
    await sleep(20);
  }
  server.kill('SIGTERM');
  throw new Error('kvizomat-web did not say where it listens');
}

const options = parseArguments(process.argv.slice(2));
const runs = Number(options.runs);
const pageFile = path.resolve(options.page);
const size = fs.statSync(pageFile).size;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-files-'));
// The same number of bytes, all of it text the browser only has to read.
const staticFile = path.join(scratch, 'static.html');
const head = '<!doctype html><html><head><meta charset="utf-8"><title>Static</title></head><body><pre>Static page</pre><!-- ';
const tail = ' --></body></html>';
fs.writeFileSync(staticFile, head + 'x'.repeat(Math.max(0, size - head.length - tail.length)) + tail);

const { server, url: serverUrl } = await startServer(options, scratch);
const results = { first: [], settled: [], menu: [], static: [], terminal: [] };
try {
  // Interleaved, so that a slower stretch of the machine falls on all three.
  for (let run = 0; run < runs; ++run) {
    const opened = await filePage(pathToFileURL(pageFile).href);
    results.first.push(opened.first);
    results.settled.push(opened.settled);
    results.menu.push(opened.menu);
    results.static.push(await staticPage(pathToFileURL(staticFile).href));
    results.terminal.push(await terminalPage(serverUrl));
  }
  const latencies = await keyLatencies(pathToFileURL(pageFile).href);
  const row = (name, values) => `| ${name} | ${median(values).toFixed(0)} | ${Math.min(...values).toFixed(0)} | ` +
    `${Math.max(...values).toFixed(0)} |`;
  console.log(`kvizomat.html: ${size} bytes (${(size / 1024).toFixed(0)} KiB); ${runs} openings each, ms from the ` +
    `navigation's start, a fresh profile each time\n`);
  console.log('| opening | median | fastest | slowest |\n|---|---|---|---|');
  console.log(row('kvizomat.html (file://), its menu', results.menu));
  console.log(row('kvizomat.html (file://), the name prompt drawn ("Hrať" pressed as the menu shows)', results.first));
  console.log(row('kvizomat.html (file://), the name prompt settled', results.settled));
  console.log(row(`static page of ${size} bytes (file://), shown`, results.static));
  console.log(row('kvizomat-web terminal page (loopback), the name prompt on its screen', results.terminal));
  console.log(`\nkey to screen in kvizomat.html (${latencies.length} keys of a name): median ` +
    `${median(latencies).toFixed(1)} ms, fastest ${Math.min(...latencies).toFixed(1)} ms, slowest ` +
    `${Math.max(...latencies).toFixed(1)} ms`);
} finally {
  server.kill('SIGTERM');
  fs.rmSync(scratch, { recursive: true, force: true });
}
