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
startClient $(serverFlags) --signin-code window-play --signin-name Player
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
# Through each eyepiece the battlefield shows.
for eyepiece in "$((width / 3)) $((height / 2))" "$((2 * width / 3)) $((height / 2))"; do
    # shellcheck disable=SC2086
    shade=$(brightness binoculars.png $eyepiece)
    ((shade > 60)) || fail "the binoculars show no view at ($eyepiece): brightness $shade"
done

clickOn ButtonBinocularOff
await ButtonFire
send "wait 0.5"
await ButtonFire
capture scope.png
[[ $(imageSize scope.png) == "$width $height" ]] || fail "the capture is $(imageSize scope.png)"
# The reticle's lines cross at the window's centre, where the shots go: across each of its four
# arms, a fifth of the way out, the darkest pixel lies on the centre's row or column and stands
# out from the view beside it (the upper arm is a thin line, the others thick).
cx=$((width / 2)) cy=$((height / 2)) reach=24
for arm in "$((cx - width / 5)) $((cy - reach)) 0 1" "$((cx + width / 5)) $((cy - reach)) 0 1" \
    "$((cx - reach)) $((cy - height / 5)) 1 0" "$((cx - reach)) $((cy + height / 5)) 1 0"; do
    # shellcheck disable=SC2086
    read -r offset shade beside <<<"$(darkestAlong scope.png $arm $((2 * reach + 1)))"
    ((offset >= reach - 3 && offset <= reach + 3 && shade + 40 < beside)) ||
        fail "the reticle does not cross the window's centre: across ($arm) the darkest pixel lies $((offset - reach)) pixels off the centre line, brightness $shade beside $beside"
done

# FIRE pressed by the pointer: one cartridge fewer.
send 'wait-until-text TextBulletNumber "8/8" 5'
clickOn ButtonFire
send 'wait-until-text TextBulletNumber "7/8" 3'
locate TextBulletNumber

# The battle ends by its clock: the final table, and its way back to the menu.
send "wait-until-active ZeroTime 60"
send 'expect-text ZeroTime "BATTLE OVER"'
await GoToMenu
capture final-table.png
clickOn GoToMenu
send "wait-until-scene Menu 20"
# The battle's results cover the menu in the frame the cached bundle opens.
await BattleResults 30
capture menu.png

closeByWindowManager 15
grep -q "window-width = 1280" "$work/client/window.toml" ||
    fail "the window's size was not kept: $(cat "$work/client/window.toml" 2>&1)"
pass
