// What the two browser suites share: Debian's Chromium found on the search
// path and started headless by playwright-core (from web/node_modules, as
// the tests install it), the wait for a condition, and the command line.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'web', 'package.json'));
const { chromium } = require('playwright-core');

export const kTimeout = 30000;

// "SCENARIO --name value …", each of the needed names given.
export function scenarioArguments(argv, needed) {
  const options = { scenario: argv[0] };
  for (let at = 1; at < argv.length; at += 2) {
    options[argv[at].replace(/^--/, '')] = argv[at + 1];
  }
  for (const name of needed) {
    assert.ok(options[name], `--${name} is needed`);
  }
  return options;
}

export function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error(`${name} is not on PATH: run scripts/install-test-deps.sh`);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, check, timeout = kTimeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await sleep(50);
  }
}

// Headless, with nothing of its own reaching for the network; playwright
// passes --no-sandbox itself. `args` are added to these, the rest goes to
// playwright as it is.
export function launchChromium(profile, { args = [], ...options } = {}) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findOnPath('chromium'),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', ...args],
    ...options,
  });
}

// Chromium started here and driven over its debugging port (loopback, a
// port of the system's choosing), without playwright's defaults for its
// first context: playwright keeps every page it starts visible and
// unthrottled (focus emulation, no backgrounding), so a tab behind
// another would never be hidden. Here it is, as in a player's browser.
// Resolves to { context, close }; `close` ends the browser and waits for it.
export async function launchChromiumBackgrounding(profile, { args = [] } = {}) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const child = spawn(findOnPath('chromium'), [
    '--headless', '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', ...(root ? ['--no-sandbox'] : []), ...args, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  // Its own process group, so that its helpers end with it.
  const killAll = () => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // already gone
    }
  };
  const exited = new Promise((resolve) => child.once('exit', resolve));
  try {
    const endpoint = await new Promise((resolve, reject) => {
      let said = '';
      const timer = setTimeout(() => reject(new Error(`chromium did not start: ${said}`)), kTimeout);
      child.stderr.on('data', (data) => {
        said += data;
        const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
        if (found) {
          clearTimeout(timer);
          child.stderr.removeAllListeners('data');
          resolve(found[1]);
        }
      });
      child.once('exit', () => {
        clearTimeout(timer);
        reject(new Error(`chromium ended: ${said}`));
      });
    });
    // What it says later is not read, but must not fill the pipe.
    child.stderr.resume();
    const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
    // Asked to close, it ends with everything written to its profile.
    const close = async () => {
      const session = await browser.newBrowserCDPSession().catch(() => null);
      await session?.send('Browser.close').catch(() => {});
      const timer = setTimeout(killAll, kTimeout);
      await exited;
      clearTimeout(timer);
      killAll();
    };
    return { context: browser.contexts()[0], close };
  } catch (error) {
    killAll();
    await exited;
    throw error;
  }
}
