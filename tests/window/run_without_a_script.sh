#!/usr/bin/env bash
# A player's run: the client in its window with no script at all (nothing on its standard input,
# no --script, no --frames), its servers in-process as scripts/play starts them. It is still
# running 10 s later, showing the menu, and ends with status 0 once the window manager closes
# its window, the window's size kept for the next start.
#   run_without_a_script.sh CLIENT SERVER ADDRESS
source "$(dirname "$0")/x-session.sh"

startX 1440x900
startPlayersClient --local-address "$address" --signin-code window-player --signin-name Player
sleep 10
clientRunning || fail "the client ended by itself within 10 s: $(tail -n 3 "$work/client.log")"
capture menu.png
# The menu drawn (with the first day's reward over it): not a blank window.
[[ $(imageSize menu.png) == "1280 720" ]] || fail "the capture is $(imageSize menu.png)"
colours=$(identify -format %k "$work/menu.png")
((colours > 100)) || fail "the window shows nothing: $colours colours"
closeByWindowManager 15
grep -qz "window-width = 1280.window-height = 720" "$work/client/window.toml" ||
    fail "the window's size was not kept: $(cat "$work/client/window.toml" 2>&1)"
pass
