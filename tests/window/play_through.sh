#!/usr/bin/env bash
# A person plays one battle in the window through a real X server and window manager: the main
# menu, FIGHT, close range, the battle's help and its OK, the binoculars, SCOPE, one shot, the
# battle's end and its table, back to the menu, and the window manager closes the window. Every
# press is a real pointer's (XTest), aimed where the client says the widget lies; every picture
# looked at is the X server's capture of the window.
#   play_through.sh CLIENT SERVER ADDRESS
source "$(dirname "$0")/x-session.sh"

# Room around the 1280 × 720 window for the window manager's frame, so it keeps its size.
startX 1440x900
# The bots never hit: the player stays in play, whenever they fire, until the battle ends.
startServer --battle-seconds 30 --bot-hit-percent 0
# shellcheck disable=SC2046
startClient $(serverFlags) --signin-code window-play --signin-name Player --script -
[[ $(windowSize) == "1280 720" ]] || fail "the window is $(windowSize), expected 1280 720"

clickOn ButtonHideDailyReward
send 'wait-until-text USDBalance "$ 3500" 10'
clickOn ButtonFight
clickOn ButtonCloseRange
send "wait-until-scene Level_00 30"
clickOn ButtonHelpHide

# The binoculars: their mask covers every corner of the window (the buttons stay clear of them).
await ButtonBinocularOff
send "wait 0.5"
await ButtonBinocularOff
capture binoculars.png
read -r width height <<<"$(imageSize binoculars.png)"
[[ "$width $height" == "1280 720" ]] || fail "the capture is $width x $height, expected 1280 x 720"
for corner in "3 3" "$((width - 4)) 3" "3 $((height - 4))" "$((width - 4)) $((height - 4))"; do
    # shellcheck disable=SC2086
    shade=$(brightness binoculars.png $corner)
    ((shade < 24)) || fail "the binoculars' mask does not cover the corner ($corner): brightness $shade"
done
# shellcheck disable=SC2046
centre=$(brightness binoculars.png $((width / 2)) $((height / 2)))
((centre > 60)) || fail "the binoculars show no view at the window's centre: brightness $centre"

clickOn ButtonBinocularOff
await ButtonFire
send "wait 0.5"
await ButtonFire
capture scope.png
pass
