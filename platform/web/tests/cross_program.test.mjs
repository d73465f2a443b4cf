// The same play scripts through the desktop `brx play` and the web build's under node: every
// file each run writes (pb.tmp, saved games, text saves, reports, pictures, JSON, prefs.cfg)
// and the transcript are the same bytes. Each script runs on the desktop's files of the
// scripts before it, so the web build loads what a desktop player sent.
//
// BRX_DESKTOP_BIN: the desktop build's bin folder; BRX_WEB_TOOL: the web build's brx.js.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const desktopBin = process.env.BRX_DESKTOP_BIN;
const webTool = process.env.BRX_WEB_TOOL;
const module = path.join(desktopBin, 'modules', 'Demo.kzf');
const demoGame = path.join(desktopBin, 'Savedgames', 'Demo.kzs');

// Each script, the command line after `brx play SCRIPT`, and the files it must write.
const table = [
  ['01_players.play', ['--module', module, '--game', demoGame], ['s1.kzs']],
  ['02_moves.play', ['--module', module], ['s2.kzs', 'moved.png', 'moved.json']],
  ['03_combat.play', ['--module', module],
   ['s3.kzs', 's3.txt', 'move.txt', 'positions.txt', 'sorted.txt', 'combat.png', 'combat.json']],
  ['04_replay.play', ['--module', module], ['paused.json', 'back.png', 'replayed.json', 'comments.txt']],
];

// Every file under a folder, by its path inside it.
function files(dir, prefix = '') {
  const out = new Map();
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const rel = path.join(prefix, e.name);
    if (e.isDirectory()) for (const [k, v] of files(path.join(dir, e.name), rel)) out.set(k, v);
    else out.set(rel, fs.readFileSync(path.join(dir, e.name)));
  }
  return out;
}

function play(program, runDir, script, args) {
  const command = program === 'desktop' ? [path.join(desktopBin, 'brx'), []] : [process.execPath, [webTool]];
  try {
    return execFileSync(command[0], [...command[1], 'play', script, ...args, '--home', path.join(runDir, 'home')],
                        { cwd: runDir, encoding: 'latin1' });
  } catch (e) {
    return `exit ${e.status}\n${e.stdout}${e.stderr}`;
  }
}

test('play scripts give the same bytes on the desktop and in the web build', () => {
  assert.ok(desktopBin && webTool, 'BRX_DESKTOP_BIN and BRX_WEB_TOOL name the two programs');
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'brx-cross-'));
  // Both programs run in the same folder, so that the paths they print and store agree.
  const runDir = path.join(top, 'run');
  let carried = new Map();  // the desktop's files so far, the next script's input
  try {
    for (const [name, args, written] of table) {
      const outputs = {};
      for (const program of ['desktop', 'web']) {
        fs.rmSync(runDir, { recursive: true, force: true });
        fs.mkdirSync(runDir);
        for (const [rel, bytes] of carried) {
          if (rel.startsWith('home')) continue;
          fs.writeFileSync(path.join(runDir, rel), bytes);
        }
        const script = path.join(runDir, name);
        fs.writeFileSync(script, fs.readFileSync(path.join(here, 'scripts', name), 'latin1').replaceAll('@RUN@', runDir), 'latin1');
        const transcript = play(program, runDir, script, args);
        outputs[program] = { transcript, files: files(runDir) };
      }
      const { desktop, web } = outputs;
      assert.doesNotMatch(desktop.transcript, /^exit |^script: /m, `${name}: ${desktop.transcript}`);
      for (const file of [...written, 'home/pb.tmp', 'home/prefs.cfg'])
        assert.ok(desktop.files.has(file), `${name} wrote no ${file}:\n${desktop.transcript}`);
      assert.equal(web.transcript, desktop.transcript, `${name}: transcripts`);
      assert.deepEqual([...web.files.keys()].sort(), [...desktop.files.keys()].sort(), `${name}: files written`);
      for (const [rel, bytes] of desktop.files)
        assert.ok(bytes.equals(web.files.get(rel)), `${name}: ${rel} differs`);
      carried = desktop.files;
    }
  } finally {
    fs.rmSync(top, { recursive: true, force: true });
  }
});
