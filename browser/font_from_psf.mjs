// Makes the page's 8×16 font: the glyph of every CP852 code, found through
// the Unicode tables of Debian's VGA console fonts (console-setup), as a
// script that defines the 256 glyphs of 16 rows, one byte a row, in base64,
// and the table itself.
// The first font that has a character gives its glyph; the build stops
// when none has it, rather than draw a blank in its place. A console font's
// table also names characters it only approximates (the Latin-2 fonts
// draw the double box lines single): the lines, shades and blocks are
// taken from the fonts given after --lines first, which draw them as the
// VGA does.
//
// Usage: node font_from_psf.mjs OUTPUT.js CP852_HEADER FONT.psf.gz... --lines FONT.psf.gz...
import fs from 'node:fs';
import zlib from 'node:zlib';

const kHeight = 16;

// The Unicode characters of codes 0..255, from the table the programs
// themselves use (common/console/cp852.h), so that the two never differ.
function cp852Table(headerPath) {
  const header = fs.readFileSync(headerPath, 'utf8');
  const start = header.indexOf('kCp852ToUnicode');
  const body = header.slice(header.indexOf('{', start), header.indexOf('};', start));
  const values = [...body.replace(/\/\/[^\n]*/g, '').matchAll(/0x([0-9A-Fa-f]+)/g)].map((m) => parseInt(m[1], 16));
  if (values.length !== 256) {
    throw new Error(`${headerPath}: ${values.length} entries in kCp852ToUnicode, not 256`);
  }
  return values;
}

// A PSF font (version 1 or 2) with its Unicode table: character -> glyph rows.
function readPsf(path) {
  const data = zlib.gunzipSync(fs.readFileSync(path));
  let glyphCount;
  let glyphBytes;
  let height;
  let width;
  let glyphsAt;
  let tableAt;
  let psf2 = false;
  if (data[0] === 0x36 && data[1] === 0x04) {
    const mode = data[2];
    glyphCount = mode & 1 ? 512 : 256;
    glyphBytes = data[3];
    height = glyphBytes;
    width = 8;
    glyphsAt = 4;
    if (!(mode & 2)) {
      throw new Error(`${path}: no Unicode table`);
    }
  } else if (data.readUInt32LE(0) === 0x864ab572) {
    psf2 = true;
    glyphsAt = data.readUInt32LE(8);
    if (!(data.readUInt32LE(12) & 1)) {
      throw new Error(`${path}: no Unicode table`);
    }
    glyphCount = data.readUInt32LE(16);
    glyphBytes = data.readUInt32LE(20);
    height = data.readUInt32LE(24);
    width = data.readUInt32LE(28);
  } else {
    throw new Error(`${path}: not a PSF font`);
  }
  if (width !== 8 || height !== kHeight) {
    throw new Error(`${path}: ${width}×${height}, not 8×${kHeight}`);
  }
  tableAt = glyphsAt + glyphCount * glyphBytes;
  const glyphs = new Map();
  let at = tableAt;
  for (let glyph = 0; glyph < glyphCount; ++glyph) {
    const rows = data.subarray(glyphsAt + glyph * glyphBytes, glyphsAt + (glyph + 1) * glyphBytes);
    // Single characters up to the first sequence mark, then sequences
    // (combining forms), which a text screen never needs.
    let sequences = false;
    for (;;) {
      let character;
      if (psf2) {
        const lead = data[at];
        if (lead === 0xff) {
          at += 1;
          break;
        }
        if (lead === 0xfe) {
          sequences = true;
          at += 1;
          continue;
        }
        const length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        character = data.subarray(at, at + length).toString('utf8').codePointAt(0);
        at += length;
      } else {
        character = data.readUInt16LE(at);
        at += 2;
        if (character === 0xffff) {
          break;
        }
        if (character === 0xfffe) {
          sequences = true;
          continue;
        }
      }
      if (!sequences && !glyphs.has(character)) {
        glyphs.set(character, rows);
      }
    }
  }
  return glyphs;
}

// The pointers of codes 16 and 17, which no console font has, in the form
// of the same triangles the fonts do have.
const kStandIns = new Map([[0x25ba, [0x25b6, 0x25b8]], [0x25c4, [0x25c0, 0x25c2]]]);

const [output, headerPath, ...rest] = process.argv.slice(2);
const linesAt = rest.indexOf('--lines');
const fontPaths = linesAt < 0 ? rest : rest.slice(0, linesAt);
const linePaths = linesAt < 0 ? [] : rest.slice(linesAt + 1);
if (!output || !headerPath || fontPaths.length === 0) {
  throw new Error('usage: node font_from_psf.mjs OUTPUT.js CP852_HEADER FONT.psf.gz... --lines FONT.psf.gz...');
}
const textFonts = fontPaths.map(readPsf);
const lineFonts = linePaths.map(readPsf);
// Box drawing, block elements and the geometric shapes (U+2500 to U+25FF).
const isLine = (character) => character >= 0x2500 && character <= 0x25ff;
const table = cp852Table(headerPath);
const result = Buffer.alloc(256 * kHeight);
const missing = [];
table.forEach((character, code) => {
  // Code 0 and 255 (no-break space) are blanks on the PC's screen.
  const wanted = code === 0 || character === 0xa0 ? 0x20 : character;
  const fonts = isLine(wanted) ? [...lineFonts, ...textFonts] : [...textFonts, ...lineFonts];
  const rows = [wanted, ...(kStandIns.get(wanted) || [])]
    .flatMap((candidate) => fonts.map((font) => font.get(candidate))).find(Boolean);
  if (!rows) {
    missing.push(`${code} (U+${character.toString(16).toUpperCase().padStart(4, '0')})`);
    return;
  }
  rows.copy(result, code * kHeight);
});
if (missing.length > 0) {
  throw new Error(`no font has the glyphs of CP852 codes ${missing.join(', ')}`);
}
fs.writeFileSync(output, `// Made by browser/font_from_psf.mjs from ${[...fontPaths, ...linePaths].map((p) => p.split("/").pop()).join(", ")}.\n` +
  `var kvizomatFont = '${result.toString('base64')}';\n` +
  `// CP852 as Unicode, for the page's own reading of the game's files.\n` +
  `var kvizomatCp852 = [${table.join(',')}];\n`);
