// The page's own part: its buttons, its notices and its end screen, which the
// program reaches through Module (library_page.js); the program itself,
// loaded from here; and what the page says when the program cannot run.
'use strict';

// ---- notices -------------------------------------------------------------------

// After a notice has gone: the next one still open, else the end screen's
// button, else whatever had the focus before.
function focusAfterNotice(before) {
  var open = document.querySelector('#notices .notice:last-child button');
  if (open) open.focus();
  else if (document.body.classList.contains('ended')) document.getElementById('play-again').focus();
  else if (before && before.isConnected && before.focus) before.focus();
}

// A message shown in the page where a desktop shows a message box: its
// caption, its text and OK, which takes it away. An error is an alert. It
// stops nothing: whatever runs goes on beside it. Answers the notice.
function showNotice(caption, text) {
  console.warn(caption + ': ' + text);
  var place = document.getElementById('notices');
  if (!place) return null;
  var notice = document.createElement('section');
  notice.className = 'notice';
  notice.setAttribute('role', caption === 'Error' ? 'alert' : 'status');
  notice.setAttribute('aria-label', caption);
  notice.appendChild(document.createElement('div')).className = 'caption';
  notice.firstChild.textContent = caption;
  notice.appendChild(document.createElement('p')).textContent = text;
  var ok = notice.appendChild(document.createElement('button'));
  ok.type = 'button';
  ok.textContent = 'OK';
  var before = document.activeElement;
  ok.addEventListener('click', function () {
    notice.remove();
    focusAfterNotice(before);
  });
  place.appendChild(notice);
  ok.focus();
  return notice;
}

// ---- the end ---------------------------------------------------------------------

// Where the desktop program would end, or when it cannot run at all: the end
// screen, with a way to play again (the focus stays on a notice still open).
function showEndScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  document.body.classList.remove('playing', 'pointer-hidden', 'choosing');
  document.body.classList.add('ended');
  if (!document.querySelector('#notices .notice')) document.getElementById('play-again').focus();
}

document.getElementById('full-screen').addEventListener('click', function () {
  if (Module.toggleFullScreen) Module.toggleFullScreen();
});
document.getElementById('play-again').addEventListener('click', function () { location.reload(); });

// ---- the program -------------------------------------------------------------------

var programStarted = false;  // its main() has begun
var programFailed = false;   // said once: what comes after the first failure follows from it

// The program cannot run, or has stopped on a fault: said in the page, and
// the end screen instead of a page with nothing on it.
function programFailure(reason) {
  if (programFailed) return;
  programFailed = true;
  showNotice('Error', (programStarted ? 'The game stopped on a fault: ' : 'Could not load the game: ') + reason);
  showEndScreen();
}

// The program's standard error: its lines are what it says when it cannot go
// on (no display to show the game on), and in the page they are the player's
// only explanation. Lines that come together share a notice.
var errorNotice = null;
function programErrorLine(line) {
  if (!programStarted || programFailed) {
    console.warn(line);  // the loader's own account of a failure the page reports itself
    return;
  }
  if (errorNotice && errorNotice.isConnected) {
    console.warn(line);
    errorNotice.querySelector('p').textContent += '\n' + line;
    return;
  }
  errorNotice = showNotice('Error', line);
}

var Module = {
  canvas: document.getElementById('screen'),
  showNotice: showNotice,
  showEndScreen: showEndScreen,
  printErr: programErrorLine,
  onRuntimeInitialized: function () { programStarted = true; },
  onAbort: function (what) {
    programFailure(typeof WebAssembly !== 'object' ? 'this browser runs no WebAssembly'
                   : String(what || 'the program gave up'));
  },
  // grottix.wasm fetched and compiled here, so that a failure says which.
  instantiateWasm: function (imports, received) {
    fetch('grottix.wasm', {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('grottix.wasm was not found (HTTP ' + response.status + ')');
      return response.arrayBuffer();
    }, function () {
      throw new Error('grottix.wasm could not be fetched');
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports).catch(function (error) {
        throw new Error('grottix.wasm is not a program this browser can run (' + error.message + ')');
      });
    }).then(function (result) {
      received(result.instance);
    }, function (error) {
      programFailure(error.message);
    });
    return {};
  },
};

// A fault of the program (a trap in its code) ends it where no call of its
// own is left to say so.
function isProgramFault(error) {
  return typeof WebAssembly === 'object' && error instanceof WebAssembly.RuntimeError;
}
window.addEventListener('error', function (event) {
  if (isProgramFault(event.error)) programFailure(event.error.message);
});
window.addEventListener('unhandledrejection', function (event) {
  if (isProgramFault(event.reason)) programFailure(event.reason.message);
});

(function loadProgram() {
  var program = document.createElement('script');
  program.src = 'grottix.js';
  program.addEventListener('error', function () { programFailure('grottix.js was not found'); });
  document.body.appendChild(program);
})();
