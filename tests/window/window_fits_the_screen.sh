#!/usr/bin/env bash
# A window size the screen cannot hold (8000 x 8000 asked for on a 1280 x 720 screen) opens
# within the screen and is kept at that size; one too small to play in opens at 640 x 360.
#   window_fits_the_screen.sh CLIENT SERVER ADDRESS
source "$(dirname "$0")/x-session.sh"

startX 1280x720
startPlayersClient --local-address "$address" --signin-code window-fits --signin-name Player \
    --window-width 8000 --window-height 8000
read -r width height <<<"$(windowSize)"
((width <= 1280 && height <= 720)) || fail "the window opened at $width x $height"
closeByWindowManager 15
read -r kept keptHeight < <(sed -n 's/^window-width = //p; s/^window-height = //p' \
    "$work/client/window.toml" | tr '\n' ' ')
((kept <= 1280 && keptHeight <= 720)) ||
    fail "the size kept for the next start: $(cat "$work/client/window.toml" 2>&1)"

startPlayersClient --local-address "$address" --signin-code window-fits --signin-name Player \
    --window-width 200 --window-height 100
within 5 sizeIs 640 360 || fail "a 200 x 100 window opened at $(windowSize)"
closeByWindowManager 15
pass
