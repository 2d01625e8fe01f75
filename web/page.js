// The page around the game: the loading bar while the data downloads, audio on the first
// tap (browsers keep sound off until the player touches the page), and the arguments the
// program starts with.
(function () {
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function show(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    if (text) status.textContent = text;
  }

  function fail(text) {
    status.textContent = text;
    status.className = 'error';
    loading.className = '';
  }

  function resumeAudio() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended')
      sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', '/data', '--assets-dir', '/assets'],
    // "Downloading data... (loaded/total)" while the package downloads.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) show(Number(m[1]) / Number(m[2]), 'Loading… ' + Math.round(Number(m[2]) / 1048576) + ' MB');
      else if (!text) { show(1); loading.className = 'done'; }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) { show(1); loading.className = 'done'; }
    },
    qmSaveUnreadable: function (error) {
      fail('The saved game cannot be read in this browser (' + error + '). ' +
           'Nothing was changed; reload the page to try again.');
    },
    qmGameEnded: function () { fail('The game has ended. Reload the page to play again.'); },
    onAbort: function (what) { fail('The game stopped: ' + what); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };
  window.addEventListener('resize', function () { canvas.dispatchEvent(new Event('resize')); });
})();
