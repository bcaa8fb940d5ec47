// SDL2's browser audio asks the runtime to resume its audio context on the first gesture; the
// runtime of Debian's emscripten does not carry that helper, so the game's page brings it.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (context) {
    const resume = function () {
      if (context.state === 'suspended') context.resume();
    };
    for (const name of ['pointerdown', 'touchend', 'keydown', 'mousedown']) {
      document.addEventListener(name, resume, { once: true, capture: true });
    }
  },
});
