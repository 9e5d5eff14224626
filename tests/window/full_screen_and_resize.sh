#!/usr/bin/env bash
# The window in full screen on a screen larger than it, and resized by the window manager: the
# menu's canvas is scaled by min(width / 1280, height / 720) and kept at its anchors, so every
# widget at the edges lies inside the window where the layout puts it, uncut and unstretched.
# In full screen a battle fills the screen too: the binoculars' mask covers its corners and the
# head-up display's column lies inside it, pressed where it shows. F11 is a real key press
# (XTest); the resize goes through the window manager.
#   full_screen_and_resize.sh CLIENT SERVER ADDRESS
source "$(dirname "$0")/x-session.sh"

startX 1920x1080
# The servers in-process on the case's address, as scripts/play plays.
startClient --local-address "$address" --signin-code window-full --signin-name Player
[[ $(windowSize) == "1280 720" ]] || fail "the window is $(windowSize), expected 1280 720"
clickOn ButtonHideDailyReward
send 'wait-until-text USDBalance "$ 3500" 10'

# Widgets at the edges and the middle of the canvas, with the point of the screen each is anchored
# to (fractions of the width and the height, from the top-left).
widgets=("InfoButton 0 1" "ButtonMarket 1 0" "ButtonFight 0.5 0")
declare -A placed
for entry in "${widgets[@]}"; do
    read -r name _ _ <<<"$entry"
    locate "$name"
    placed[$name]=$where
    echo "1280 x 720: $name ${placed[$name]}"
done
capture windowed.png

# Where each widget must lie in a window of WIDTH × HEIGHT, from where it lay at 1280 × 720, and
# the capture there must show it as the 1280 × 720 capture did (a point on its plate, left of its
# label).
expectLayout() {  # WIDTH HEIGHT WHAT CAPTURE
    local width=$1 height=$2 entry name ax ay wx wy ww wh fx fy fw fh was now
    for entry in "${widgets[@]}"; do
        read -r name ax ay <<<"$entry"
        read -r wx wy ww wh <<<"${placed[$name]}"
        expected=$(awk -v w="$width" -v h="$height" -v ax="$ax" -v ay="$ay" -v x="$wx" -v y="$wy" \
            -v ww="$ww" -v wh="$wh" 'BEGIN {
                s = w / 1280 < h / 720 ? w / 1280 : h / 720
                printf "%.1f %.1f %.1f %.1f", ax * w + s * (x - ax * 1280), ay * h + s * (y - ay * 720), s * ww, s * wh }')
        locate "$name"
        found=$where
        echo "$width x $height: $name $found (expected $expected)"
        awk -v e="$expected" -v f="$found" 'BEGIN {
            split(e, a, " "); split(f, b, " ")
            for (i = 1; i <= 4; ++i) if (a[i] - b[i] > 1.5 || b[i] - a[i] > 1.5) exit 1 }' ||
            fail "$3: $name lies at $found, expected $expected"
        read -r fx fy fw fh <<<"$found"
        was=$(brightness windowed.png $((wx + ww / 8)) $((wy + wh / 2)))
        now=$(brightness "$4" $((fx + fw / 8)) $((fy + fh / 2)))
        ((now - was <= 16 && was - now <= 16)) ||
            fail "$3: the capture shows $name otherwise (brightness $now, at 1280 x 720 $was)"
    done
}

x xdotool windowactivate --sync "$window" key F11 || fail "xdotool could not press F11"
within 10 sizeIs 1920 1080 || fail "full screen: the window is $(windowSize)"
send "wait 0.5"
locate ButtonFight
capture full-screen.png root
[[ $(imageSize full-screen.png) == "1920 1080" ]] || fail "the screen is $(imageSize full-screen.png)"
expectLayout 1920 1080 "full screen" full-screen.png

# A battle in full screen, entered and left with the pointer.
clickOn ButtonFight
clickOn ButtonCloseRange
send "wait-until-scene Level_00 30"
clickOn ButtonHelpHide
await ButtonBinocularOff
send "wait 0.5"
column=(ButtonGoToMainMenu ShowScoreTable ButtonDislocation ButtonBinocularOff)
declare -A shown
for name in "${column[@]}"; do
    locate "$name"
    shown[$name]=$where
done
capture full-screen-battle.png root
for corner in "3 3" "1916 3" "3 1076" "1916 1076"; do
    # shellcheck disable=SC2086
    shade=$(brightness full-screen-battle.png $corner)
    ((shade < 24)) || fail "full screen: the binoculars' mask leaves the corner ($corner) open: brightness $shade"
done
# The column's buttons: inside the screen, of one size, and the capture shows a button's plate
# where each lies (the brightness of the menu's plates).
read -r _ _ firstWidth firstHeight <<<"${shown[ButtonGoToMainMenu]}"
read -r fx fy fw fh <<<"${placed[ButtonFight]}"
plate=$(brightness windowed.png $((fx + fw / 8)) $((fy + fh / 2)))
for name in "${column[@]}"; do
    read -r bx by bw bh <<<"${shown[$name]}"
    ((bx >= 0 && by >= 0 && bx + bw <= 1920 && by + bh <= 1080)) ||
        fail "full screen: $name lies at ${shown[$name]}, not inside the 1920 x 1080 screen"
    ((bw == firstWidth && bh == firstHeight)) ||
        fail "full screen: $name is $bw x $bh, ButtonGoToMainMenu $firstWidth x $firstHeight"
    shade=$(brightness full-screen-battle.png $((bx + bw / 8)) $((by + bh / 2)))
    ((shade - plate <= 16 && plate - shade <= 16)) ||
        fail "full screen: no button's plate where $name lies (brightness $shade, a plate $plate)"
done
clickOn ButtonGoToMainMenu
send "wait-until-scene Menu 20"
await InfoButton 30

# Back to the window, then the window manager resizes it to another shape.
x xdotool key F11 || fail "xdotool could not press F11"
within 10 sizeIs 1280 720 || fail "out of full screen: the window is $(windowSize)"
x xdotool windowsize "$window" 1024 768 || fail "xdotool could not resize the window"
within 10 sizeIs 1024 768 || fail "resized: the window is $(windowSize)"
send "wait 0.5"
locate ButtonFight
capture resized.png
[[ $(imageSize resized.png) == "1024 768" ]] || fail "the resized capture is $(imageSize resized.png)"
expectLayout 1024 768 "resized to 1024 x 768" resized.png

closeByWindowManager 15
grep -qz "window-width = 1024.window-height = 768.full-screen = false" "$work/client/window.toml" ||
    fail "the window's size was not kept: $(cat "$work/client/window.toml" 2>&1)"
pass
