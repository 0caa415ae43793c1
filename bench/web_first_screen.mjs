// The web page's first screen over a slow link: the time from opening the
// page to the game's name prompt, and the bytes the browser fetched for it,
// on a link throttled in Chromium to 1.6 Mbit/s each way with 150 ms of
// latency, first with an empty cache and then as a returning visitor.
// Usage: node bench/web_first_screen.mjs --server PATH --settings-tool PATH [--runs N]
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

function chromiumPath() {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, 'chromium');
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error('chromium is not on PATH');
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-web-'));
execFileSync(path.resolve(options['settings-tool']), { cwd: folder });
fs.writeFileSync(path.join(folder, 'kvizomat.lhm'), '');
const server = spawn(path.resolve(options.server), ['--listen', '127.0.0.1:0', '--folder', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
let said = '';
const port = await new Promise((resolve) => server.stdout.on('data', (chunk) => {
  said += chunk;
  const match = said.match(/listening on 127\.0\.0\.1:(\d+)/);
  if (match) {
    resolve(Number(match[1]));
  }
}));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kvizomat-bench-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath(),
  headless: true,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic'],
});

async function visit(cacheDisabled) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled });
  await cdp.send('Network.emulateNetworkConditions', kLink);
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => {
    bytes += event.encodedDataLength;
  });
  const start = Date.now();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => {
    const term = window.kvizomat && window.kvizomat.term;
    if (!term) {
      return false;
    }
    const buffer = term.buffer.active;
    for (let y = 0; y < buffer.length; ++y) {
      if (buffer.getLine(y).translateToString().includes('A ty:')) {
        return true;
      }
    }
    return false;
  }, null, { timeout: 60000, polling: 10 });
  const ms = Date.now() - start;
  await page.close();
  return { ms, bytes };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = { first: [], again: [] };
// The returning visitor reuses the cache the previous visit filled.
for (let run = 0; run < Number(options.runs); ++run) {
  results.first.push(await visit(true));
  results.again.push(await visit(false));
}
console.log('| visit | first screen, median (min-max) | bytes fetched |');
console.log('|---|---|---|');
for (const [name, list] of [['empty cache', results.first], ['returning', results.again]]) {
  const times = list.map((result) => result.ms);
  console.log(`| ${name} | ${median(times)} ms (${Math.min(...times)}-${Math.max(...times)}) | ` +
    `${median(list.map((result) => result.bytes))} |`);
}
await context.close();
server.kill('SIGTERM');
await new Promise((resolve) => server.on('exit', resolve));
fs.rmSync(folder, { recursive: true, force: true });
fs.rmSync(profile, { recursive: true, force: true });
