// The page's side of the browser layer: the canvas, the pointer, full screen,
// the notices and the end screen (the page's own, in page.js), the settings
// file's bytes in localStorage and the pad's vibration. Linked into grottix.js
// (--js-library); the C++ side calls these by name (platform/web/WebPage.h).

mergeInto(LibraryManager.library, {
  $GrottixPage: {
    context: null,   // the canvas's 2D context
    picture: null,   // ImageData over the frame's colours in the program's memory
    settingsFolder: '',
    storageKey: 'Grottix.ini',
    // A stored value is this mark followed by the file's bytes in base64;
    // anything else in its place is someone else's, or broken: no file.
    storageMark: 'grottix-settings-1:',

    element: function(id) { return document.getElementById(id); },

    keeping: false,  // reading the file to keep it closes it too: that close is not another write

    // The settings file's bytes, from the file system into localStorage.
    keepSettingsFile: function() {
      if (GrottixPage.keeping) return;
      GrottixPage.keeping = true;
      var path = GrottixPage.settingsFolder + '/' + GrottixPage.storageKey;
      try {
        var bytes = FS.readFile(path);
        var text = '';
        for (var i = 0; i < bytes.length; i += 8192)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        localStorage.setItem(GrottixPage.storageKey, GrottixPage.storageMark + btoa(text));
      } catch (e) {
        // No file (yet), or no storage to keep it in: the game goes on with what it has.
      }
      GrottixPage.keeping = false;
    },
  },

  // The settings folder on emscripten's file system, with the file as it was
  // kept; from now on every file closed or moved in the folder is kept again.
  WebPrepareSettingsFolder__deps: ['$GrottixPage', '$FS'],
  WebPrepareSettingsFolder: function(folderPointer) {
    var folder = UTF8ToString(folderPointer);
    GrottixPage.settingsFolder = folder;
    try { FS.mkdirTree(folder); } catch (e) {}
    var stored = null;
    try { stored = localStorage.getItem(GrottixPage.storageKey); } catch (e) {}
    if (typeof stored === 'string' && stored.indexOf(GrottixPage.storageMark) === 0) {
      var bytes = null;
      try {
        var text = atob(stored.substring(GrottixPage.storageMark.length));
        bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      } catch (e) {
        bytes = null;  // not base64: broken, so no file
      }
      if (bytes) FS.writeFile(folder + '/' + GrottixPage.storageKey, bytes);
    }
    var inFolder = function(path) { return typeof path === 'string' && path.indexOf(folder + '/') === 0; };
    var close = FS.close, rename = FS.rename;
    FS.close = function(stream) {
      var path = stream && stream.path, written = stream && (stream.flags & 3) !== 0;  // opened to write
      var result = close.apply(this, arguments);
      if (written && inFolder(path)) GrottixPage.keepSettingsFile();
      return result;
    };
    FS.rename = function(from, to) {
      var result = rename.apply(this, arguments);
      if (inFolder(to)) GrottixPage.keepSettingsFile();
      return result;
    };
  },

  // The canvas the game is drawn on, ready for its 2D drawing: 0, or why not
  // (1 no canvas, 2 no 2D drawing from the browser).
  WebPrepareCanvas__deps: ['$GrottixPage'],
  WebPrepareCanvas: function() {
    var canvas = GrottixPage.element('screen');
    if (!canvas) return 1;
    var context = null;
    try { context = canvas.getContext('2d', {alpha: false}); } catch (e) {}
    if (!context) return 2;
    context.imageSmoothingEnabled = false;
    GrottixPage.context = context;
    return 0;
  },

  // The canvas at the frame's size, showing the frame's colours at `pixels`
  // (width x height RGBA, in the program's memory, which never grows).
  WebOpenCanvas__deps: ['$GrottixPage', 'WebPrepareCanvas'],
  WebOpenCanvas: function(width, height, pixels) {
    var canvas = GrottixPage.element('screen');
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    if (_WebPrepareCanvas() !== 0) return 0;  // a canvas resized starts its drawing afresh
    GrottixPage.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    document.body.classList.add('playing');
    return 1;
  },

  // The rectangles (x, y, width, height as 32-bit integers, `count` of them at
  // `rects`) of the frame's colours onto the canvas.
  WebPutRects__deps: ['$GrottixPage'],
  WebPutRects: function(rects, count) {
    var context = GrottixPage.context, picture = GrottixPage.picture;
    if (!context) return;
    var at = rects >> 2;
    for (var i = 0; i < count; i++, at += 4)
      context.putImageData(picture, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
  },

  WebCloseCanvas__deps: ['$GrottixPage'],
  WebCloseCanvas: function() {
    GrottixPage.context = null;
    GrottixPage.picture = null;
  },

  WebShowPointer__deps: ['$GrottixPage'],
  WebShowPointer: function(shown) {
    document.body.classList.toggle('pointer-hidden', !shown);
  },

  // Full screen on and off: the stage (canvas and all) fills the screen and
  // the canvas keeps its proportions. In full screen Escape belongs to the
  // game where the browser lets a page have it (held, it still leaves).
  WebToggleFullScreen__deps: ['$GrottixPage'],
  WebToggleFullScreen__postset: 'Module["toggleFullScreen"] = _WebToggleFullScreen;',  // the page's button
  WebToggleFullScreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
      return;
    }
    var stage = GrottixPage.element('stage');
    if (!stage || !stage.requestFullscreen) return;
    stage.requestFullscreen().then(function() {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function() {});
    }).catch(function() {});
  },

  // Where the desktop program would end: the page's end screen, with a way to
  // play again (page.js).
  WebShowEndScreen: function() {
    if (Module['showEndScreen']) Module['showEndScreen']();
  },

  // A message where a desktop shows a message box: the page's notice (page.js).
  WebShowNotice: function(caption, text) {
    caption = UTF8ToString(caption);
    text = UTF8ToString(text);
    if (Module['showNotice']) Module['showNotice'](caption, text);
    else err(caption + ': ' + text);
  },

  // The first pad's two motors, for `milliseconds`, at strong and weak
  // magnitudes of 0..1; 0 ms stops them. Nothing where the browser has no vibration.
  WebRumble: function(index, milliseconds, strong, weak) {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var pad = pads && pads[index];
    var actuator = pad && pad.vibrationActuator;
    if (!actuator) return;
    try {
      if (milliseconds <= 0) {
        if (actuator.reset) actuator.reset();
        return;
      }
      var played = actuator.playEffect('dual-rumble',
          {startDelay: 0, duration: milliseconds, strongMagnitude: strong, weakMagnitude: weak});
      if (played && played.catch) played.catch(function() {});
    } catch (e) {
      // A pad that refuses the effect does without it.
    }
  },

  WebHasGamepads: function() {
    return typeof navigator.getGamepads === 'function' ? 1 : 0;
  },
});
