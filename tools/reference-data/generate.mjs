// Writes the reference panels' data from the standards' machine-readable data:
// the modern style definition, the value files of every property the shipped
// definitions name, the shared value files, the element list, and the grammar
// extract that the tests check every value row against.
//   node generate.mjs <scratch folder with node_modules> <data folder>
// Run through generate.sh, which installs the pinned packages first.

import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [scratch, dataDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!scratch || !dataDir) {
    console.error('usage: node generate.mjs <scratch> <data>');
    process.exit(2);
}
const require = createRequire(path.join(scratch, 'package.json'));
const packageVersion = (name) =>
    JSON.parse(fs.readFileSync(path.join(scratch, 'node_modules', name, 'package.json'), 'utf8')).version;

const webref = require('@webref/css/css.json');
const html = require('@webref/elements/html.json');
const features = require('web-features/data.json');
const mdnProperties = require('mdn-data/css/properties.json');
const mdnSyntaxes = require('mdn-data/css/syntaxes.json');
const csstree = require('css-tree');
const colourNames = require('color-name').default; // an ES module
// CSS 2.1's property index: the last @webref/css that carried it.
const css21 = require('webref-css-2.1/CSS.json');
const historical = JSON.parse(fs.readFileSync(new URL('historical-grammar.json', import.meta.url), 'utf8'));

const sources = Object.fromEntries(
    ['@webref/css', '@webref/elements', 'mdn-data', 'web-features', 'css-tree', 'color-name'].map((n) => [n, packageVersion(n)]));
sources['@webref/css (CSS 2.1)'] = packageVersion('webref-css-2.1');

// Each definition reads its value files from its own folder: the modern one's are
// written here, CSS Level 2's are kept by hand, CSS Level 1's are CSS Level 2's rows
// that CSS 1 takes.
const MODERN = 'CSS (Baseline 2026)';
const HISTORICAL = ['CSS Level 1', 'CSS Level 2'];
const FOLDERS = { 'CSS Level 1': 'inf-css1', 'CSS Level 2': 'inf', [MODERN]: 'inf-baseline' };

// The value dispatch's classes, from the file the program builds in.
const valueClasses = (() => {
    const classes = {};
    let last = null;
    for (const line of fs.readFileSync(new URL('../../src/core/reference/value-classes.txt', import.meta.url), 'utf8')
        .split('\n')) {
        if (line.startsWith('#') || !line.trim())
            continue;
        const [head, names] = /^\s/.test(line) ? [last, line] : line.split('=').map((p) => p.trim());
        last = head;
        classes[head] = [...(classes[head] ?? []), ...names.trim().split(/\s+/)];
    }
    return classes;
})();

// ---------------------------------------------------------------------------
// The standards' data

const properties = new Map();
for (const p of webref.properties)
    if (p.syntax && !properties.has(p.name))
        properties.set(p.name, p);

// Types and functions; a scoped definition ("type() for attr()") only where no general one exists.
const types = new Map();
for (const scoped of [false, true])
    for (const t of [...webref.types, ...webref.functions])
        if (t.syntax && Boolean(t.for) === scoped && !types.has(t.name))
            types.set(t.name, t.syntax);

// Types that CSS Speech defines in prose only, written out so that voice-family can be read.
const PROSE_TYPES = {
    'age': 'child | young | old',
    'gender': 'male | female | neutral',
    'voice-family-name': '<string> | <custom-ident>+',
};
for (const [name, syntax] of Object.entries(PROSE_TYPES))
    if (!types.has(name))
        types.set(name, syntax);

// Baseline by compat key: a property's ("css.properties.flex-wrap") and its values'
// ("css.properties.flex-wrap.balance"). A value counts as shipped when it is Baseline or
// every desktop engine has it: the mobile browsers' gaps would take `cursor: pointer`
// and `background-attachment: fixed` from a style sheet editor.
const isBaseline = (status) => status === 'high' || status === 'low';
const baseline = new Map();
const valueShipped = new Map();
const DESKTOP_ENGINES = ['chrome', 'firefox', 'safari'];
for (const feature of Object.values(features.features))
    for (const [key, status] of Object.entries(feature.status?.by_compat_key ?? {})) {
        const m = /^css\.properties\.([a-z-]+)(?:\.([a-z][a-z0-9-]*))?$/.exec(key);
        if (m && !m[2])
            baseline.set(m[1], status.baseline);
        else if (m)
            valueShipped.set(`${m[1]} ${m[2]}`, isBaseline(status.baseline)
                || DESKTOP_ENGINES.every((engine) => status.support?.[engine]));
    }

// A row is offered only when browsers ship it: MDN's grammar, which follows what they
// implement, takes it (the standard's alone only where MDN has no entry, as drafts'
// keywords are in the standard's), no value of it is vendor-prefixed, and every
// keyword or function of it that web-features knows on its own is Baseline. The
// standard's grammar is not asked when MDN has the property: webref's <paint> takes no
// colour, for one.
// css-tree reads url(x) itself; the standard's url() grammar names a token it has no rule for.
const NATIVE_TYPES = new Set(['url', 'url()']);
const standardLexer = csstree.fork({
    properties: Object.fromEntries([...properties].map(([n, p]) => [n, p.syntax])),
    types: Object.fromEntries([...types].filter(([n]) => !NATIVE_TYPES.has(n))),
}).lexer;
const shippedLexer = csstree.fork({
    properties: Object.fromEntries(Object.entries(mdnProperties).map(([n, p]) => [n, p.syntax])),
    types: Object.fromEntries(Object.entries(mdnSyntaxes).map(([n, s]) => [n, s.syntax])),
}).lexer;

function matches(lexer, property, value) {
    try {
        return Boolean(lexer.matchProperty(property, value).matched);
    } catch {
        return false;
    }
}

// The keywords and function names of a row.
const wordsOf = (value) => [...value.matchAll(/(?<![\w.#-])-?[a-zA-Z][\w-]*/g)].map((m) => m[0]);

// The row's words that web-features marks as not shipped everywhere.
const notBaselineWords = (property, value) =>
    wordsOf(value).filter((w) => valueShipped.get(`${property} ${w}`) === false);

function takes(property, value) {
    if (wordsOf(value).some((w) => w.startsWith('-')) || notBaselineWords(property, value).length)
        return false;
    return property in mdnProperties ? matches(shippedLexer, property, value) : matches(standardLexer, property, value);
}

// The grammars of CSS Level 2 (CSS 2.1's index and the 1998 properties it dropped) and
// CSS Level 1, over css-tree's own basic types.
function levelGrammar(level) {
    const own = historical[level];
    const propertySyntax = level === 'CSS Level 2'
        ? { ...Object.fromEntries(Object.values(css21.properties).map((p) => [p.name, p.value])), ...own.properties }
        : own.properties;
    return { properties: propertySyntax, types: own.types };
}
const levelGrammars = Object.fromEntries(HISTORICAL.map((level) => [level, levelGrammar(level)]));
const levelLexers = Object.fromEntries(HISTORICAL.map((level) => [level, csstree.fork(levelGrammars[level]).lexer]));
const WIDE_KEYWORDS = ['inherit', 'initial', 'unset', 'revert', 'revert-layer'];

// css-tree knows today's units and CSS-wide keywords everywhere; a level has its own.
function levelTakes(level, property, value) {
    const { properties: syntaxes, units } = { ...levelGrammars[level], units: historical[level].units };
    if (!(property in syntaxes))
        return false;
    const bare = value.replace(/"[^"]*"|'[^']*'/g, '""');
    if ([...bare.matchAll(/\d([a-zA-Z]+)/g)].some((m) => !units.includes(m[1].toLowerCase())))
        return false;
    if (wordsOf(bare).some((w) => WIDE_KEYWORDS.includes(w) && !new RegExp(`\\b${w}\\b`).test(syntaxes[property])))
        return false;
    return matches(levelLexers[level], property, value === 'url()' ? 'url(x)' : value);
}

const namedColours = types.get('named-color').split('|').map((s) => s.trim());

// ---------------------------------------------------------------------------
// Value rows: short sentences of the grammar, in the grammar's order

const parsed = new Map();
function parse(syntax) {
    if (!parsed.has(syntax))
        parsed.set(syntax, csstree.definitionSyntax.parse(syntax));
    return parsed.get(syntax);
}

const COLOUR = '<color>';
const EXAMPLES = {
    length: ['0', '10px', '1em'],
    percentage: ['50%'],
    number: ['1'],
    integer: ['1'],
    time: ['0.3s'],
    angle: ['45deg'],
    flex: ['1fr'],
    resolution: ['2dppx'],
    string: ['""'],
    url: ['url()'],
    'url()': ['url()'],
    'src()': [],
    gradient: ['linear-gradient(white, black)'],
    color: [COLOUR],
};
// Names the grammar leaves open: the predefined counter styles that browsers ship, the
// common ones first.
const COMMON_COUNTER_STYLES = ['disc', 'circle', 'square', 'decimal', 'decimal-leading-zero', 'lower-roman',
    'upper-roman', 'lower-greek', 'lower-alpha', 'upper-alpha', 'disclosure-open', 'disclosure-closed'];
EXAMPLES['counter-style-name'] = [...COMMON_COUNTER_STYLES, ...[...valueShipped]
    .filter(([key, shipped]) => shipped && key.startsWith('list-style-type '))
    .map(([key]) => key.split(' ')[1])
    .filter((name) => !COMMON_COUNTER_STYLES.includes(name) && !['none', 'string', 'symbols'].includes(name))
    .sort()];
// One example per function; null leaves a function out (images made of images, drafts).
const FUNCTIONS = {
    'repeat': 'repeat(3, 1fr)',
    'minmax': 'minmax(100px, 1fr)',
    'fit-content': 'fit-content(20em)',
    'cubic-bezier': 'cubic-bezier(0.25, 0.1, 0.25, 1)',
    'steps': 'steps(4, end)',
    'linear': null,
    'counter': 'counter(item)',
    'counters': 'counters(item, ".")',
    'attr': 'attr(title)',
    'linear-gradient': 'linear-gradient(white, black)',
    'radial-gradient': 'radial-gradient(white, black)',
    'conic-gradient': 'conic-gradient(white, black)',
    'repeating-linear-gradient': 'repeating-linear-gradient(white, black 10px)',
    'repeating-radial-gradient': 'repeating-radial-gradient(white, black 10px)',
    'repeating-conic-gradient': 'repeating-conic-gradient(white, black 10%)',
    'translate': 'translate(10px, 10px)',
    'rotate': 'rotate(45deg)',
    'scale': 'scale(1.5)',
    'skew': 'skew(10deg)',
    'matrix': 'matrix(1, 0, 0, 1, 0, 0)',
    'perspective': 'perspective(500px)',
    'blur': 'blur(4px)',
    'brightness': 'brightness(1.5)',
    'contrast': 'contrast(1.5)',
    'drop-shadow': 'drop-shadow(2px 2px 4px black)',
    'grayscale': 'grayscale(1)',
    'hue-rotate': 'hue-rotate(90deg)',
    'invert': 'invert(1)',
    'opacity': 'opacity(0.5)',
    'saturate': 'saturate(2)',
    'sepia': 'sepia(1)',
    'inset': 'inset(10px)',
    'circle': 'circle(50%)',
    'ellipse': 'ellipse(50% 30%)',
    'polygon': 'polygon(0 0, 100% 0, 50% 100%)',
    'path': null,
    'shape': null,
    'rect': null,
    'xywh': null,
    'cross-fade': null,
    'element': null,
    'image': null,
    'image-set': null,
    'paint': null,
    'type': null,
    'src': null,
    'env': null,
    'var': null,
    'light-dark': null,
};
const CAP = 150;
const MAX_DEPTH = 9;

const cap = (rows) => rows.slice(0, CAP);

// Every row of the first alternative with each of the second's, then every further
// alternative of the first with the second's first: all keywords, few combinations.
function combine(first, second) {
    if (!first.length || !second.length)
        return [];
    return cap([...second.map((b) => first[0].concat(b)), ...first.slice(1).map((a) => a.concat(second[0]))]);
}

function typeRows(name, depth) {
    if (name in EXAMPLES)
        return EXAMPLES[name].map((v) => [v]);
    if (name.startsWith('calc') || depth > MAX_DEPTH || !types.has(name))
        return [];
    return rowsOf(parse(types.get(name)), depth + 1);
}

function rowsOf(node, depth) {
    switch (node.type) {
    case 'Keyword':
        return [[node.name]];
    case 'Token':
        return [[node.value]];
    case 'Comma':
        return [[',']];
    case 'String':
        return [[node.value.slice(1, -1)]];
    case 'Function':
        return [[node.name + '(']];
    case 'Type':
        return typeRows(node.name, depth);
    case 'Property': {
        const p = properties.get(node.name);
        return p && depth <= MAX_DEPTH ? rowsOf(parse(p.syntax), depth + 1) : [];
    }
    case 'Multiplier': {
        const inner = rowsOf(node.term, depth);
        const count = Math.max(node.min, 1);
        const repeated = inner.map((r) => {
            let out = r;
            for (let i = 1; i < count; ++i)
                out = out.concat(node.comma ? [','] : [], r);
            return out;
        });
        return cap(node.min === 0 ? [[], ...repeated] : repeated);
    }
    case 'Group': {
        const children = node.terms.map((t) => rowsOf(t, depth));
        if (node.combinator === '|' || node.combinator === '||') {
            const rows = children.flat();
            return cap(node.combinator === '||' ? rows.filter((r) => r.length) : rows);
        }
        const first = node.terms[0];
        if (first?.type === 'Function') {
            const example = FUNCTIONS[first.name];
            if (example !== undefined)
                return example === null ? [] : [[example]];
        }
        const rows = children.reduce((acc, rows) => combine(acc, rows), [[]]);
        return first?.type === 'Function' ? rows.slice(0, 1) : rows;
    }
    default:
        return [];
    }
}

// A comma beside a part that was left out goes too, as the grammar allows.
function render(tokens) {
    const kept = [];
    for (const t of tokens) {
        if (t === ',' && (!kept.length || kept.at(-1) === ',' || kept.at(-1).endsWith('(')))
            continue;
        if (t === ')' && kept.at(-1) === ',')
            kept.pop();
        kept.push(t);
    }
    if (kept.at(-1) === ',')
        kept.pop();
    let text = '';
    for (const t of kept) {
        if (text && !text.endsWith('(') && t !== ',' && t !== ')')
            text += ' ';
        text += t;
    }
    return text;
}

// The blank-separated parts of a row, functions kept whole.
function topLevelParts(text) {
    const parts = [];
    let depth = 0;
    let current = '';
    for (const c of text) {
        if (c === ' ' && depth === 0) {
            parts.push(current);
            current = '';
            continue;
        }
        depth += c === '(' ? 1 : c === ')' ? -1 : 0;
        current += c;
    }
    parts.push(current);
    return parts.filter((p) => p);
}

function isColourProperty(name) {
    const p = properties.get(name);
    return Boolean(p) && !(p.longhands?.length) && takes(name, '#FF0000');
}

// Rows the grammar's examples would make poorly: a weight of 1 instead of the weights
// in use, a font as a size and a family name.
const OWN_ROWS = {
    'font-weight': { '1': ['100', '200', '300', '400', '500', '600', '700', '800', '900'] },
};
const FONT_EXAMPLES = ['12px serif', 'bold 1em/1.2 sans-serif', 'italic 14px/1.5 Georgia, serif',
    'small-caps 0.9em monospace'];
const SHORT_LIST = 40; // combinations of values beyond single keywords

// The rows of a property's own value file: [{text, children}].
function valueRows(name, { mixed = false } = {}) {
    const seen = new Set();
    let rows = [];
    const add = (text, children = []) => {
        if (!seen.has(text)) {
            seen.add(text);
            rows.push({ text, children });
        }
    };
    if (mixed)
        add('mixed');
    if (name === 'font')
        FONT_EXAMPLES.filter((e) => takes(name, e)).forEach((e) => add(e));
    const texts = rowsOf(parse(properties.get(name).syntax), 0).map(render)
        .flatMap((t) => OWN_ROWS[name]?.[t] ?? [t]);
    for (const raw of texts) {
        if (raw === COLOUR) {
            if (takes(name, 'red'))
                colourRows().forEach((r) => add(r.text, r.children));
            continue;
        }
        // A url() among other values has no file to ask for; named grid lines have no name.
        if (!raw || raw.includes('url()') && raw !== 'url()' || raw.includes('['))
            continue;
        // A font is its examples and its system fonts.
        if (name === 'font' && raw.includes(' '))
            continue;
        const text = raw.split(COLOUR).join('black');
        if (!seen.has(text) && (text === 'url()' ? takes(name, 'url(x)') : takes(name, text)))
            add(text);
    }
    // A combination of values that are rows of their own teaches nothing new.
    rows = rows.filter(({ text }) => {
        const parts = topLevelParts(text).filter((p) => p !== '/' && p !== ',');
        return parts.length < 2 || !(parts.every((p) => seen.has(p)) || parts.includes('""'));
    });
    // Every single value, then combinations while the list is short.
    const single = ({ text }) => !text.includes(' ') || FONT_EXAMPLES.includes(text);
    let room = SHORT_LIST - rows.filter(single).length;
    return rows.filter((r) => single(r) || room-- > 0);
}

// What every colour takes besides the colours themselves.
function colourRows() {
    return [{ text: 'currentcolor', children: [] }, { text: 'transparent', children: [] },
        { text: '<named-color>', children: namedColours.filter((c) => c !== 'transparent').map((c) => ({ text: c, children: [] })) }];
}

// The rows before the colour list of a property that shows it: its own keywords, then
// what every colour takes.
function colourListRows(name) {
    const keywords = valueRows(name).filter((r) => /^[a-z-]+$/.test(r.text) && !r.children.length
        && !['currentcolor', 'transparent', 'black'].includes(r.text));
    return [...keywords, ...colourRows()];
}

// ---------------------------------------------------------------------------
// The modern definition: every Baseline property, by topic

const GROUPS = ['Box', 'Margin', 'Padding', 'Border', 'Border-Style', 'Border-Width', 'Positioning', 'Flexbox', 'Grid',
    'Alignment', 'Columns', 'Logical', 'Font', 'Text', 'Color and Background', 'Lists', 'Generate', 'Tables',
    'Transforms', 'Animation', 'Effects', 'Scroll', 'Container', 'Behaviors', 'Printing', 'SVG', 'Other'];

// The group of a property by the short name of the standard that defines it.
const BY_STANDARD = {
    'css-box': 'Box', 'css-sizing': 'Box', 'css-display': 'Box', 'css-overflow': 'Box', 'css-images': 'Box',
    'css-position': 'Positioning', 'css-page-floats': 'Positioning', 'css-anchor-position': 'Positioning',
    'css-flexbox': 'Flexbox', 'css-grid': 'Grid', 'css-align': 'Alignment', 'css-gaps': 'Alignment',
    'css-multicol': 'Columns', 'css-logical': 'Logical',
    'css-fonts': 'Font', 'css-text': 'Text', 'css-text-decor': 'Text', 'css-inline': 'Text',
    'css-writing-modes': 'Text', 'css-ruby': 'Text',
    'css-color': 'Color and Background', 'css-backgrounds': 'Color and Background',
    'css-color-adjust': 'Color and Background',
    'css-lists': 'Lists', 'css-content': 'Generate', 'css-tables': 'Tables',
    'css-transforms': 'Transforms', 'motion': 'Transforms',
    'css-animations': 'Animation', 'css-transitions': 'Animation',
    'filter-effects': 'Effects', 'compositing': 'Effects', 'css-masking': 'Effects', 'css-shapes': 'Effects',
    'css-scroll-snap': 'Scroll', 'css-scrollbars': 'Scroll', 'css-overscroll': 'Scroll',
    'css-conditional': 'Container', 'css-contain': 'Container',
    'css-ui': 'Behaviors', 'css-break': 'Printing', 'css-page': 'Printing',
    'fill-stroke': 'SVG', 'svgwg': 'SVG',
};

function groupOf(name) {
    const href = properties.get(name).href;
    const standard = href.replace(/^https:\/\/[^/]+\//, '').replace(/\/.*$/, '').replace(/-\d+$/, '');
    if (/^(scroll|overscroll)/.test(name))
        return 'Scroll';
    if (/^(margin|padding)$|^(margin|padding)-(top|right|bottom|left)$/.test(name))
        return name.startsWith('margin') ? 'Margin' : 'Padding';
    if (/-(block|inline)(-|$)|^(block|inline)-size$/.test(name))
        return 'Logical';
    if (/^(outline|border)/.test(name))
        return name.endsWith('-style') ? 'Border-Style' : name.endsWith('-width') ? 'Border-Width' : 'Border';
    if (/^(column-rule|columns?$|column-(count|fill|span|width))/.test(name))
        return 'Columns';
    if (/^(counter-|content$|quotes$)/.test(name))
        return 'Generate';
    if (/^(opacity|box-shadow|filter|backdrop-filter|mix-blend-mode|isolation|clip-path|mask)/.test(name))
        return 'Effects';
    if (/^(flood|lighting|stop)-|^color-interpolation|^clip-rule$|^(fill|stroke|marker)/.test(name))
        return 'SVG';
    if (/^(orphans|widows|break-|page-break-)/.test(name))
        return 'Printing';
    if (name === 'z-index')
        return 'Positioning';
    if (name === 'touch-action' || name === 'field-sizing')
        return 'Behaviors';
    return BY_STANDARD[standard] ?? 'Other';
}

// Baseline as of the data: widely available ("high") and newly available ("low") alike
// work in every current major browser.
const modern = [...properties.keys()].filter((n) => ['high', 'low'].includes(baseline.get(n))).sort();
const modernGroups = new Map(GROUPS.map((g) => [g, []]));
for (const name of modern)
    modernGroups.get(groupOf(name)).push(name);
for (const [group, names] of modernGroups)
    if (!names.length)
        modernGroups.delete(group);
const modernColours = new Set(modern.filter(isColourProperty));

// ---------------------------------------------------------------------------
// The historical definitions, kept by hand: their property lists and CSS Level 2's
// value files are read here

function readLatin1Lines(file) {
    return fs.readFileSync(file, 'latin1').split(/\r\n|\r|\n/);
}

function definitionProperties(name) {
    const lines = readLatin1Lines(path.join(dataDir, 'styledefs', name + '.def'));
    const start = lines.findIndex((l) => l.toLowerCase() === '[properties]');
    const out = [];
    for (let i = start + 1; i < lines.length && lines[i] !== ''; ++i)
        out.push(lines[i]);
    return out;
}

// A value file's rows: a line indented by tabs is a row of the one above it.
function readValueFile(file) {
    const rows = [];
    const stack = [{ children: rows }];
    for (const line of readLatin1Lines(file).filter((l) => l.trim())) {
        const depth = /^\t*/.exec(line)[0].length;
        const row = { text: line.trim(), children: [] };
        stack.length = Math.min(stack.length, depth + 1);
        stack.at(-1).children.push(row);
        stack.push(row);
    }
    return rows;
}

const classOf = (name) => Object.entries(valueClasses).find(([, names]) => names.includes(name))?.[0];
const withoutUrl = (name) => name.replace(/:url\(\)$/, '');

// Made at start, not shipped.
const MADE_AT_START = new Set(['font-family']);

const everyProperty = new Set(modern);
for (const def of HISTORICAL)
    for (const name of definitionProperties(def))
        everyProperty.add(withoutUrl(name));

// ---------------------------------------------------------------------------
// Writing: single-byte text, every line followed by CR LF

function writeLines(file, lines) {
    const text = lines.map((l) => l + '\r\n').join('');
    if (/[^\x00-\x7f]/.test(text))
        throw new Error(`${file}: not ASCII`);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, Buffer.from(text, 'latin1'));
}

function treeLines(rows, depth = 0) {
    return rows.flatMap((r) => ['\t'.repeat(depth) + r.text, ...treeLines(r.children, depth + 1)]);
}

const written = new Map(Object.values(FOLDERS).map((f) => [f, new Set()]));
function writeValueFile(folder, name, rows) {
    if (!rows.length)
        return;
    writeLines(path.join(dataDir, folder, name + '.inf'), treeLines(rows));
    written.get(folder).add(name + '.inf');
}

// The modern definition's values. A colour property's file holds the rows shown before
// the colour list.
const modernFolder = FOLDERS[MODERN];
for (const name of modern) {
    if (MADE_AT_START.has(name))
        continue;
    const valueClass = classOf(name);
    writeValueFile(modernFolder, name, valueClass === 'colours' || modernColours.has(name) ? colourListRows(name)
        : valueRows(name, { mixed: valueClass === 'mixed.inf' }));
}

// The shared files hold only what every property that may fall back to them takes.
function sharedRows(file, candidates, accepts) {
    const members = valueClasses[file].map(withoutUrl);
    return candidates.filter((c) => members.every((m) => accepts(m, c))).map((text) => ({ text, children: [] }));
}
const modernTakes = (property, value) => !properties.has(property)
    || (value === 'url()' ? takes(property, 'url(x)') : takes(property, value));
writeValueFile(modernFolder, 'massangaben',
    sharedRows('massangaben.inf', [...EXAMPLES.length, ...EXAMPLES.percentage], modernTakes));
writeValueFile(modernFolder, 'mixed', [{ text: 'mixed', children: [] }]);
writeValueFile(modernFolder, 'picture', sharedRows('picture.inf', ['none', 'url()', ...EXAMPLES.gradient], modernTakes));
writeValueFile(modernFolder, 'border-style',
    sharedRows('border-style.inf', types.get('line-style').split('|').map((s) => s.trim()), modernTakes));

// CSS Level 1's values: CSS Level 2's rows that CSS 1 takes. The colour class keeps the
// colour list alone.
const levelOneProperties = historical['CSS Level 1'].properties;
const levelOneTakes = (property, value) => value === 'mixed' || !(property in levelOneProperties)
    || levelTakes('CSS Level 1', property, value);
function levelOneRows(rows, accepts) {
    return rows.flatMap((r) => {
        if (!r.children.length)
            return accepts(r.text) ? [r] : [];
        const children = levelOneRows(r.children, accepts);
        return children.length ? [{ text: r.text, children }] : [];
    });
}
const levelTwoFolder = path.join(dataDir, FOLDERS['CSS Level 2']);
for (const listed of definitionProperties('CSS Level 1')) {
    const name = withoutUrl(listed);
    const own = path.join(levelTwoFolder, name + '.inf');
    if (classOf(listed) !== 'colours' && !MADE_AT_START.has(name) && fs.existsSync(own))
        writeValueFile(FOLDERS['CSS Level 1'], name, levelOneRows(readValueFile(own), (v) => levelOneTakes(name, v)));
}
for (const file of ['massangaben.inf', 'mixed.inf', 'picture.inf', 'border-style.inf']) {
    const members = valueClasses[file].map(withoutUrl);
    writeValueFile(FOLDERS['CSS Level 1'], file.slice(0, -4), levelOneRows(readValueFile(path.join(levelTwoFolder, file)),
        (v) => members.every((m) => levelOneTakes(m, v))));
}

// The element list: the names the program starts with, then today's HTML elements.
const LEGACY = ('a abbrev acronym address b big blockquote body button caption cite code comment dd dfn div dl dt em '
    + 'h1 h2 h3 h4 h5 h6 hr img input kbd label legend li listing ol p pre samp select small span strong table td '
    + 'textarea th tr tt ul var').split(' ');
const current = html.elements.filter((e) => !e.obsolete).map((e) => e.name).filter((n) => !LEGACY.includes(n)).sort();
writeLines(path.join(levelTwoFolder, 'selektoren.inf'), [...LEGACY, ...current]);

// Any other file of a written folder is stale; CSS Level 2's folder is kept by hand.
for (const folder of [FOLDERS[MODERN], FOLDERS['CSS Level 1']])
    for (const file of fs.readdirSync(path.join(dataDir, folder)))
        if (file.endsWith('.inf') && !written.get(folder).has(file))
            fs.unlinkSync(path.join(dataDir, folder, file));

// The modern definition.
const defLines = ['[groups]', ...modernGroups.keys(), '', '[properties]', ...[...modernGroups.values()].flat(), '',
    '[definition]', `valuefolder=${modernFolder}`];
for (const [group, names] of modernGroups)
    for (const name of names)
        defLines.push(`[${name}]`, `group=${group}`, ...(modernColours.has(name) ? ['values=colours'] : []));
writeLines(path.join(dataDir, 'styledefs', MODERN + '.def'), defLines);
writeLines(path.join(dataDir, 'styledefs', 'styles.dat'), [...HISTORICAL, MODERN]);

// The grammar extract: each property of the shipped definitions with its syntax,
// initial value and Baseline status, every property and type its syntax reaches, and
// the names of all other properties.
const extractProperties = {};
const reachedTypes = new Set();
function addProperty(name) {
    if (name in extractProperties || !properties.has(name))
        return;
    const p = properties.get(name);
    extractProperties[name] = { syntax: p.syntax, initial: p.initial ?? '', baseline: baseline.get(name) ?? false };
    reach(p.syntax);
}
function reach(syntax) {
    csstree.definitionSyntax.walk(parse(syntax), (node) => {
        if (node.type === 'Type' && types.has(node.name) && !reachedTypes.has(node.name)) {
            reachedTypes.add(node.name);
            reach(types.get(node.name));
        } else if (node.type === 'Property') {
            addProperty(node.name);
        }
    });
}
for (const name of [...everyProperty].sort())
    addProperty(name);
// Every other name a standard or MDN knows, so that the editor marks only names nobody
// knows; their syntax is left out, as no panel offers them.
const otherNames = [...new Set([...webref.properties.map((p) => p.name), ...Object.keys(mdnProperties)])]
    .filter((n) => !n.startsWith('-') && !(n in extractProperties))
    .sort();
const sortedObject = (o) => Object.fromEntries(Object.keys(o).sort().map((k) => [k, o[k]]));
// The descriptors of the at-rules whose blocks hold descriptors rather than rules
// (@font-face, @page…), so that the editor offers them there and never marks them.
// The features of @media and @container are conditions, not descriptors.
const CONDITION_RULES = new Set(['@media', '@container']);
// MDN adds the names browsers still read that the standards renamed (font-stretch).
const mdnAtRules = require('mdn-data/css/at-rules.json');
const atRules = {};
for (const a of webref.atrules) {
    const descriptors = Object.fromEntries((a.descriptors ?? []).filter((d) => d.syntax)
        .map((d) => [d.name, { syntax: d.syntax, initial: d.initial ?? '' }]));
    for (const [name, d] of Object.entries(mdnAtRules[a.name]?.descriptors ?? {}))
        if (!(name in descriptors) && d.syntax)
            descriptors[name] = { syntax: d.syntax, initial: Array.isArray(d.initial) ? '' : d.initial ?? '' };
    if (CONDITION_RULES.has(a.name) || Object.keys(descriptors).length === 0)
        continue;
    atRules[a.name.slice(1)] = sortedObject(descriptors);
}
// The other grammars a value row is checked against: MDN's (for the modern
// definition's rows), and each historical level's own. And
// the values web-features marks as not shipped everywhere, which no modern row holds.
const mdnTypesReached = new Set();
function reachMdn(syntax) {
    csstree.definitionSyntax.walk(parse(syntax), (node) => {
        if (node.type === 'Type' && node.name in mdnSyntaxes && !mdnTypesReached.has(node.name)) {
            mdnTypesReached.add(node.name);
            reachMdn(mdnSyntaxes[node.name].syntax);
        }
    });
}
// The same syntax may name a type that MDN defines otherwise (<paint>), so every
// property MDN knows is there.
const mdnGrammar = Object.fromEntries(Object.keys(extractProperties)
    .filter((n) => n in mdnProperties).map((n) => [n, mdnProperties[n].syntax]));
Object.values(mdnGrammar).forEach(reachMdn);
const notBaseline = {};
for (const [key, shipped] of [...valueShipped].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
    const [property, value] = key.split(' ');
    if (property in extractProperties && !shipped)
        (notBaseline[property] ??= []).push(value);
}
const extract = {
    sources,
    properties: sortedObject(extractProperties),
    otherNames,
    atRules: sortedObject(atRules),
    types: sortedObject(Object.fromEntries([...reachedTypes].map((t) => [t, types.get(t)]))),
    grammars: {
        'MDN': { properties: sortedObject(mdnGrammar),
            types: sortedObject(Object.fromEntries([...mdnTypesReached].map((t) => [t, mdnSyntaxes[t].syntax]))) },
        ...Object.fromEntries(HISTORICAL.map((level) => [level, {
            properties: sortedObject(levelGrammars[level].properties), types: sortedObject(levelGrammars[level].types),
            units: historical[level].units }])),
    },
    notBaseline,
};
fs.mkdirSync(path.join(dataDir, 'standards'), { recursive: true });
fs.writeFileSync(path.join(dataDir, 'standards', 'css-grammar.json'), JSON.stringify(extract, null, 1) + '\n');

// The named colours' values, for the editor's colour swatches: every name of the grammar's
// <named-color> but "transparent", which is no colour of its own.
const swatchColours = namedColours.filter((n) => n !== 'transparent');
const missing = swatchColours.filter((n) => !colourNames[n]);
if (missing.length)
    throw new Error(`named colours without a value: ${missing.join(' ')}`);
const hex = (rgb) => rgb.map((c) => c.toString(16).padStart(2, '0')).join('');
writeLines(path.join(dataDir, 'standards', 'named-colours.txt'),
    [`# CSS named colours (color-name ${sources['color-name']}): name and hexadecimal red, green, blue`,
        ...[...swatchColours].sort().map((n) => `${n} ${hex(colourNames[n])}`)]);

console.log(`${modern.length} properties in "${MODERN}", ${modernColours.size} of them colour properties; `
    + `${[...written].filter(([, files]) => files.size).map(([f, files]) => `${files.size} value files in ${f}`).join(", ")}`);
