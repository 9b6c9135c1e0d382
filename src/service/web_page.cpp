/*
 * Holds the look-up page, its script and its style sheet as string literals and hands each out
 * with its path and content type. The three depend on one another by name: the script finds the
 * page's elements by id and sets the classes that the style sheet colours, so a renamed id or
 * class must change in each of them. In the browser the script sends what is typed to the
 * service's /v1 routes and writes the answer into the page, while a separate timer keeps the
 * footer's line about the directory fresh.
 */
#include "service/web_page.hpp"

namespace voradial {

namespace {

// The text starts right after the opening delimiter, so the doctype is the first thing sent.
// Script and style are linked, not inline, because kPageSecurityPolicy allows them from the page's
// own origin alone. The script is deferred, so the elements it looks up by id exist when it runs.
// The field is named q and the form is a GET to /, the same /?q=... address that the script reads
// at its start and offers as the link to an answer. The answer is a polite live region, so screen
// readers announce new text without losing the focus.
constexpr std::string_view kHtml = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light dark">
<title>Telvora exchange look-up</title>
<link rel="stylesheet" href="/app.css">
<script src="/app.js" defer></script>
</head>
<body>
<main>
<h1>Telvora exchange look-up</h1>
<form id="ask" role="search" action="/" method="get">
<label for="q">Phone number or city</label>
<input id="q" name="q" type="search" autocomplete="off" spellcheck="false" autofocus
 aria-describedby="hint" placeholder="201-200-1234 or Jersey City">
<p id="hint" class="hint">A number in any notation, such as (201) 200-1234 or +1 201 200 1234, or a part of a city's name.</p>
</form>
<section aria-labelledby="answer-title">
<h2 id="answer-title" class="visually-hidden">Answer</h2>
<div id="answer" role="status" aria-live="polite"></div>
<ul id="cities" class="cities"></ul>
<p id="link-line" class="link-line" hidden><a id="link" href="/">Link to this answer</a></p>
</section>
</main>
<footer><p id="release">Directory: not known yet</p></footer>
</body>
</html>
)PAGE";

// Typing asks after a pause of 120 ms; submitting asks at once. Text that begins with a digit, +
// or ( goes to /v1/number, other text to /v1/city: "201-200-1234" is a number, "Jersey City" a
// city. Each question aborts the one before and takes a new turn; a reply whose turn is no longer
// the latest is dropped, so a slow answer to "Jer" cannot overwrite that to "Jersey". Bodies are
// parsed as one JSON object per line. A 400 for a number is shown as an answer, with its message.
// The address is replaced, not pushed, so typing adds no history entries.
constexpr std::string_view kScript = R"PAGE('use strict';
// Every text from the directory goes in through textContent, never as markup.
(function () {
  const field = document.getElementById('q');
  const answer = document.getElementById('answer');
  const cities = document.getElementById('cities');
  const linkLine = document.getElementById('link-line');
  const link = document.getElementById('link');
  const release = document.getElementById('release');
  const cityLimit = 50;
  let asked = 0;
  let timer = null;
  let pending = null;

  function clear(node) { while (node.firstChild) node.removeChild(node.firstChild); }
  function add(parent, tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined) node.textContent = text;
    if (className) node.className = className;
    parent.appendChild(node);
    return node;
  }
  function say(kind, text) {
    answer.className = 'answer ' + kind;
    answer.textContent = text;
  }
  function looksLikeNumber(text) { return /^\s*[+(0-9]/.test(text); }

  function showNumber(status, body) {
    if (status === 400) {
      say('invalid', 'Invalid: ' + body.message);
      return;
    }
    if (!body.found) {
      say('not-found', 'Not found: ' + body.area_code + '-' + body.exchange +
          ' is not reached through Telvora.');
      return;
    }
    clear(answer);
    answer.className = 'answer found';
    add(answer, 'strong', 'Found: ' + body.area_code + '-' + body.exchange);
    const list = add(answer, 'dl');
    add(list, 'dt', 'City');
    add(list, 'dd', body.city);
    add(list, 'dt', 'Area code');
    add(list, 'dd', body.area_entry);
  }

  function showCities(objects) {
    const picked = objects.filter(function (o) { return o.type === 'city'; });
    if (picked.length === 0) {
      say('not-found', 'No city has that in its name.');
      return;
    }
    say('found', picked.length >= cityLimit ? 'The first ' + cityLimit + ' cities:'
        : picked.length + (picked.length === 1 ? ' city:' : ' cities:'));
    for (const city of picked) {
      const item = add(cities, 'li');
      add(item, 'span', city.name, 'city-name');
      if (city.area_entry !== null) add(item, 'span', ' (' + city.area_entry + ')', 'area');
      add(item, 'span', city.exchanges.length ? 'Exchanges: ' + city.exchanges.join(' ')
          : 'No exchanges listed', 'exchanges');
    }
  }

  function refusal(status, body) {
    say('invalid', status === 503 ? 'The directory is not loaded yet; try again shortly.'
        : 'The service refused: ' + (body && body.message ? body.message : status));
  }

  async function ask(text) {
    const turn = ++asked;
    if (pending) pending.abort();
    pending = new AbortController();
    clear(cities);
    const query = text ? '?q=' + encodeURIComponent(text) : '/';
    history.replaceState(null, '', text ? query : location.pathname);
    linkLine.hidden = !text;
    link.href = text ? query : '/';
    if (!text.trim()) {
      answer.className = 'answer';
      answer.textContent = '';
      return;
    }
    const number = looksLikeNumber(text);
    const url = number ? '/v1/number?n=' + encodeURIComponent(text)
        : '/v1/city?q=' + encodeURIComponent(text) + '&limit=' + cityLimit;
    try {
      const reply = await fetch(url, {signal: pending.signal, headers: {Accept: 'application/json'}});
      const body = await reply.text();
      if (turn !== asked) return;
      const objects = body.split('\n').filter(Boolean).map(function (l) { return JSON.parse(l); });
      if (number && (reply.status === 200 || reply.status === 400)) {
        showNumber(reply.status, objects[0]);
      } else if (!number && reply.status === 200) {
        showCities(objects);
      } else {
        refusal(reply.status, objects[0]);
      }
      answer.dataset.state = 'answered';
    } catch (e) {
      if (e.name !== 'AbortError' && turn === asked) say('invalid', 'No answer from the service.');
    }
  }

  async function showRelease() {
    try {
      const reply = await fetch('/v1/directory', {headers: {Accept: 'application/json'}});
      if (reply.status !== 200) {
        release.textContent = 'Directory: not loaded yet';
        return;
      }
      const d = await reply.json();
      let text = 'Directory: ' + d.name + ', release ' + d.release + ', ' +
          d.cities.toLocaleString('en-US') + ' cities, loaded ' + d.loaded;
      if (d.reload && d.reload.kept_old) text += ' (the last reload was refused: ' + d.reload.reason + ')';
      release.textContent = text;
    } catch (e) {
      release.textContent = 'Directory: no answer from the service';
    }
  }

  field.addEventListener('input', function () {
    clearTimeout(timer);
    timer = setTimeout(function () { ask(field.value); }, 120);
  });
  document.getElementById('ask').addEventListener('submit', function (event) {
    event.preventDefault();
    clearTimeout(timer);
    ask(field.value);
  });
  const start = new URLSearchParams(location.search).get('q');
  if (start) {
    field.value = start;
    ask(start);
  }
  showRelease();
  setInterval(showRelease, 30000);
})();
)PAGE";

// Colours are custom properties, so the dark scheme redefines those alone and the rules below
// serve both. The answer's state comes from the class the script sets: a found number colours only
// its strong heading, a found list of cities has none and keeps the text colour, and not-found and
// invalid share one colour. The visually hidden heading is clipped instead of taken out with
// display: none, which would hide it from screen readers too.
constexpr std::string_view kStyle = R"PAGE(:root {
  color-scheme: light dark;
  --text: #1b1f24; --back: #ffffff; --muted: #57606a; --line: #8c959f;
  --found: #116329; --not-found: #82071e; --accent: #0550ae;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e6edf3; --back: #0d1117; --muted: #9198a1; --line: #6e7681;
    --found: #56d364; --not-found: #ff7b72; --accent: #79c0ff;
  }
}
* { box-sizing: border-box; }
html { font: 100%/1.5 system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; }
body { margin: 0; color: var(--text); background: var(--back); }
main, footer { max-width: 48rem; margin: 0 auto; padding: 1rem; }
h1 { font-size: 1.5rem; margin: 0.5rem 0 1rem; }
label { display: block; font-weight: 600; margin-bottom: 0.25rem; }
input {
  width: 100%; font: inherit; font-size: 1.125rem; padding: 0.5rem 0.75rem;
  color: var(--text); background: var(--back); border: 2px solid var(--line); border-radius: 6px;
}
input:focus, a:focus { outline: 3px solid var(--accent); outline-offset: 2px; }
a { color: var(--accent); }
.hint, footer { color: var(--muted); font-size: 0.875rem; }
.answer { margin: 1rem 0 0.5rem; font-size: 1.125rem; overflow-wrap: anywhere; }
.answer.found strong { color: var(--found); }
.answer.not-found, .answer.invalid { color: var(--not-found); }
dl { display: grid; grid-template-columns: max-content 1fr; gap: 0.25rem 1rem; margin: 0.5rem 0; }
dt { color: var(--muted); }
dd { margin: 0; }
.cities { list-style: none; padding: 0; margin: 0; }
.cities li { padding: 0.5rem 0; border-top: 1px solid var(--line); overflow-wrap: anywhere; }
.city-name { font-weight: 600; }
.area { color: var(--muted); }
.exchanges { display: block; font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: 0.875rem; }
.visually-hidden { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); }
)PAGE";

// Each path must equal the one in kRoutes and, for script and style, the one the page's head links
// to. The views point into literals that last as long as the program, so nothing is copied or
// freed.
const PageResource kHtmlResource{"/", "text/html; charset=utf-8", kHtml};
const PageResource kScriptResource{"/app.js", "text/javascript; charset=utf-8", kScript};
const PageResource kStyleResource{"/app.css", "text/css; charset=utf-8", kStyle};

}  // namespace

// The references stay valid for the whole run, and the objects are const, so threads can read them
// at the same time without a lock.
const PageResource& PageHtml() { return kHtmlResource; }
const PageResource& PageScript() { return kScriptResource; }
const PageResource& PageStyle() { return kStyleResource; }

}  // namespace voradial
