// The web page's first screen over a slow link: the time from opening the
// page to the game's name prompt, and the bytes the browser fetched for it,
// on a link throttled in Chromium to 1.6 Mbit/s each way with 150 ms of
// latency, first with an empty cache and then as a returning visitor.
// With --yardstick, the same game (the kvizomat command) is measured in the
// same run behind shellinaboxd, Debian's terminal-in-a-browser server, on
// the same link: the visits alternate between the two servers, so a load on
// the machine falls on both alike.
// Usage: node bench/web_first_screen.mjs --server PATH --settings-tool PATH [--runs N]
//            [--yardstick PATH-OF-THE-KVIZOMAT-COMMAND]
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'web', 'package.json'));
const { chromium } = require('playwright-core');

const options = { runs: '5' };
for (let at = 2; at < process.argv.length; at += 2) {
  options[process.argv[at].replace(/^--/, '')] = process.argv[at + 1];
}
const kLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const kNamePrompt = 'A ty:';

function onPath(name) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error(`${name} is not on PATH`);
}

// Starts a server and resolves with its port once its output names it.
function start(command, args, portPattern, stream) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  const port = new Promise((resolve, reject) => {
    child[stream].on('data', (chunk) => {
      said += chunk;
      const match = said.match(portPattern);
      if (match) {
        resolve(Number(match[1]));
      }
    });
    child.on('exit', (code) => reject(new Error(`${command} ended (${code}) before listening: ${said}`)));
  });
  return { child, port };
}

async function stop(child) {
  if (child.exitCode === null && child.signalCode === null) {
    const ended = new Promise((resolve) => child.on('exit', resolve));
    child.kill('SIGTERM');
    await ended;
  }
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-web-'));
execFileSync(path.resolve(options['settings-tool']), { cwd: folder });
fs.writeFileSync(path.join(folder, 'kvizomat.lhm'), '');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-chromium-'));
const servers = [];
let context;
try {
  const ours = start(path.resolve(options.server), ['--listen', '127.0.0.1:0', '--folder', folder],
    /listening on 127\.0\.0\.1:(\d+)/, 'stdout');
  servers.push(ours.child);
  // The xterm.js page: the name prompt in the terminal's buffer.
  const targets = [{
    name: 'kvizomat-web', url: `http://127.0.0.1:${await ours.port}/`,
    settled: (prompt) => {
      const term = window.kvizomat && window.kvizomat.term;
      if (!term) {
        return false;
      }
      const buffer = term.buffer.active;
      for (let y = 0; y < buffer.length; ++y) {
        if (buffer.getLine(y).translateToString().includes(prompt)) {
          return true;
        }
      }
      return false;
    },
  }];
  if (options.yardstick) {
    // One game per visit, as ours: the command in the game folder, run as
    // the user who runs the benchmark. Port 0 is not taken by shellinaboxd,
    // so a free port is asked of the kernel first.
    const net = await import('node:net');
    const free = await new Promise((resolve) => {
      const probe = net.createServer().listen(0, '127.0.0.1', () => {
        const { port } = probe.address();
        probe.close(() => resolve(port));
      });
    });
    const user = execFileSync('id', ['-un']).toString().trim();
    const group = execFileSync('id', ['-gn']).toString().trim();
    const command = path.resolve(options.yardstick);
    const theirs = start(onPath('shellinaboxd'), ['--localhost-only', '--disable-ssl', '--no-beep', '-p', String(free),
      '-u', user, '-g', group, '--verbose', `--service=/:${user}:${group}:${folder}:${command}`],
    /Listening on port (\d+)/i, 'stderr');
    servers.push(theirs.child);
    targets.push({
      name: 'shellinaboxd', url: `http://127.0.0.1:${await theirs.port}/`,
      settled: (prompt) => document.body && document.body.innerText.includes(prompt),
    });
  }
  context = await chromium.launchPersistentContext(profile, {
    executablePath: onPath('chromium'),
    headless: true,
    viewport: { width: 1280, height: 800 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });

  async function visit(target, cacheDisabled) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled });
    await cdp.send('Network.emulateNetworkConditions', kLink);
    // Finished loads only: a long poll still open at the prompt has not
    // been fetched yet.
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => {
      bytes += event.encodedDataLength;
    });
    const started = Date.now();
    await page.goto(target.url);
    await page.waitForFunction(target.settled, kNamePrompt, { timeout: 60000, polling: 10 });
    const ms = Date.now() - started;
    await page.close();
    return { ms, bytes };
  }

  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const results = new Map(targets.map((target) => [target.name, { first: [], again: [] }]));
  // The returning visitor reuses the cache the previous visit filled.
  for (let run = 0; run < Number(options.runs); ++run) {
    for (const target of targets) {
      results.get(target.name).first.push(await visit(target, true));
      results.get(target.name).again.push(await visit(target, false));
    }
  }
  console.log('| server | visit | first screen, median (min-max) | bytes fetched |');
  console.log('|---|---|---|---|');
  for (const [server, { first, again }] of results) {
    for (const [name, list] of [['empty cache', first], ['returning', again]]) {
      const times = list.map((result) => result.ms);
      console.log(`| ${server} | ${name} | ${median(times)} ms (${Math.min(...times)}-${Math.max(...times)}) | ` +
        `${median(list.map((result) => result.bytes))} |`);
    }
  }
} finally {
  if (context) {
    await context.close();
  }
  for (const child of servers) {
    await stop(child);
  }
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(profile, { recursive: true, force: true });
}
