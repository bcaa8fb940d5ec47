# Unit-test cases that test a desktop-only part, left out of the browser build's run under node
# (tools/web/web_tests.cmake): VELMORA_WEB_DESKTOP_ONLY_<binary> holds gtest name patterns.
# Each group says which desktop part it needs.

# Threads: the browser build has none (its jobs run inline, by design).
set(VELMORA_WEB_DESKTOP_ONLY_core_tests "BackgroundJobs.AJobDoesNotRunOnThePostingThread")
set(VELMORA_WEB_DESKTOP_ONLY_ads_tests "MainThreadQueue.EventsFromAnotherThreadRunOnlyAtTheDrainOnTheMainThread")
set(VELMORA_WEB_DESKTOP_ONLY_device_tests
  "DeviceRecorderTest.CallsFromManyThreadsAllArriveInEachThreadsOrder"
  "WriteNewFile.WritesAtTheSameMomentEachGetAFileOfTheirOwn"
  # The desktop's browser program (the page opens a tab instead: tests/web/).
  "ApplicationTest.TheBrowserGetsTheAddressAsItsOnlyArgument"
  "ApplicationTest.AMissingBrowserProgramIsLogged"
  "ApplicationTest.AFolderIsShownWithItsPathAsTheOnlyArgumentAndOnlyWithADisplay"
  "ApplicationTest.AFolderThatCouldNotBeShownIsToldToTheGameOnce"
  "ApplicationTest.AFailedAddressIsNotToldAsAFolder"
  # The host's own file system under node: no sub-second file times, no size limit that cuts a
  # write short, no pipes, no process to kill.
  "FileSystemTest.AWriteCutShortHalfWayLeavesTheOldFile"
  "FileSystemTest.ListsTheFilesOfAFolderWithSubSecondTimes"
  "DamagedStoreTest.IsSetAsideWithItsCompanionsAndTheGameStartsEmpty"
  "SqliteStoreTest.ChangesSurviveTheGameBeingKilled"
  "RemoveStaleTempFiles.AKilledWriteLeavesNothingListedAndIsClearedAtTheNextStart")
# The desktop's sound card and mixer thread (the page's sound is checked in tests/web/).
set(VELMORA_WEB_DESKTOP_ONLY_audio_tests "SdlDeviceTest.*"
  "LateClipTest.TheSoundCardStartsAWaitingLoopWhenItsFileComes" "CreateAudioDevice.IsSilentWhenHeadlessOrWithoutASoundCard")
# A picture drawn with librsvg (resvg against librsvg is tests/web/svg_match.test.js); workers
# kept busy while a scene's art waits for them; pictures
# decoded on a worker while the frame goes on (the browser decodes them inline); a 2 GB sparse
# file on node's file system.
set(VELMORA_WEB_DESKTOP_ONLY_render_tests "SceneReference.MatchesTheStoredPicture"
  "SceneRendererTest.AFrameWhoseArtIsStillBeingMadeKeepsTheFrameBeforeInsteadOfWaiting"
  "PngTextures.PicturesAreDecodedAtTheSizeTheyAreDrawnAndInTheBackgroundForAWindow"
  "PngTextures.ABrokenFileDrawsTheBrokenPictureArtAndIsReportedOnce")
# A 2 GB sparse file, whose size node's file system does not report (wasm32).
set(VELMORA_WEB_DESKTOP_ONLY_content_tests "AssetFileCheck.AFileFarPastItsKindsSizeIsNamedWithoutReadingIt")
# Sub-second file times, which node's file system does not keep (the browser's does).
# The desktop shows a shared photo's folder, and says where it is when it cannot; the page
# offers the file itself (tests/web/).
set(VELMORA_WEB_DESKTOP_ONLY_game_tests "Gallery.ListsEveryFileNewestFirstAndShowsEachPictureOnItsButton"
  "PhotoFolderNoticeInPlay.*")

# Whole files that need what only the desktop's system has. A small disk of its own, mounted
# as tmpfs (a full disk, a read-only one): node's file system cannot mount.
# The desktop's worker threads, their number and their priority.
# A desktop window's renderer (SDL's video, which node has not).
# Another program holding the store file while the store retries on a thread of its own.
set(VELMORA_WEB_DESKTOP_ONLY_FILES tests/platform/device/prefs_no_room_test.cpp
  tests/platform/core/worker_pool_test.cpp
  tests/game/render/changed_frames_window_test.cpp
  tests/platform/device/prefs_held_back_test.cpp)
