# Unit-test cases that test a desktop-only part, left out of the browser build's run under node
# (tools/web/web_tests.cmake): VELMORA_WEB_DESKTOP_ONLY_<binary> holds gtest name patterns.
# Each group says which desktop part it needs.
