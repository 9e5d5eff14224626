#!/usr/bin/env bash
# The window in full screen on a screen larger than it, and resized by the window manager: the
# menu's canvas is scaled by min(width / 1280, height / 720) and kept at its anchors, so every
# widget at the edges lies inside the window where the layout puts it, uncut and unstretched.
# A battle fills the full screen too, and the window resized to 4:3 in the battle: the
# binoculars' mask covers the corners and the head-up display's column lies inside, scaled with
# the window, pressed where it shows. F11 is a real key press (XTest); the resize goes through
# the window manager.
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

# Where a rectangle that lay at RECT in a window of FROM_W × FROM_H lies in one of WIDTH × HEIGHT,
# anchored at (AX, AY) (fractions of the width and the height, from the top-left): the canvas
# is scaled by min(width / 1280, height / 720), so by the ratio of the two windows' scales.
scaledFrom() {  # FROM_W FROM_H RECT WIDTH HEIGHT AX AY
    awk -v fw="$1" -v fh="$2" -v r="$3" -v w="$4" -v h="$5" -v ax="$6" -v ay="$7" 'BEGIN {
        split(r, a, " ")
        from = fw / 1280 < fh / 720 ? fw / 1280 : fh / 720
        to = w / 1280 < h / 720 ? w / 1280 : h / 720
        s = to / from
        printf "%.1f %.1f %.1f %.1f", ax * w + s * (a[1] - ax * fw), ay * h + s * (a[2] - ay * fh), s * a[3], s * a[4] }'
}

# The located rectangle FOUND is EXPECTED to the pixel and a half.
near() {  # EXPECTED FOUND
    awk -v e="$1" -v f="$2" 'BEGIN {
        split(e, a, " "); split(f, b, " ")
        for (i = 1; i <= 4; ++i) if (a[i] - b[i] > 1.5 || b[i] - a[i] > 1.5) exit 1 }'
}

# Where each widget must lie in a window of WIDTH × HEIGHT, from where it lay at 1280 × 720, and
# the capture there must show it as the 1280 × 720 capture did (a point on its plate, left of its
# label).
expectLayout() {  # WIDTH HEIGHT WHAT CAPTURE
    local width=$1 height=$2 entry name ax ay wx wy ww wh fx fy fw fh was now expected found
    for entry in "${widgets[@]}"; do
        read -r name ax ay <<<"$entry"
        read -r wx wy ww wh <<<"${placed[$name]}"
        expected=$(scaledFrom 1280 720 "${placed[$name]}" "$width" "$height" "$ax" "$ay")
        locate "$name"
        found=$where
        echo "$width x $height: $name $found (expected $expected)"
        near "$expected" "$found" || fail "$3: $name lies at $found, expected $expected"
        read -r fx fy fw fh <<<"$found"
        was=$(brightness windowed.png $((wx + ww / 8)) $((wy + wh / 2)))
        now=$(brightness "$4" $((fx + fw / 8)) $((fy + fh / 2)))
        ((now - was <= 16 && was - now <= 16)) ||
            fail "$3: the capture shows $name otherwise (brightness $now, at 1280 x 720 $was)"
    done
}

# The battle's binoculars fill a window of WIDTH × HEIGHT: their mask covers its corners, and
# the column of buttons (anchored at the top-right) lies inside it, of one size, each shown where
# it lies (the brightness of the menu's plates). Sets `column` to where each lies; with a
# reference window FROM_W × FROM_H and its `columnBefore`, each lies where the canvas's scale puts
# it from there.
columnNames=(ButtonGoToMainMenu ShowScoreTable ButtonDislocation ButtonBinocularOff)
declare -A column columnBefore
expectBattleFills() {  # WIDTH HEIGHT WHAT CAPTURE WINDOW [FROM_W FROM_H]
    local width=$1 height=$2 what=$3 file=$4 name corner shade plate bx by bw bh fx fy fw fh \
        firstWidth firstHeight expected
    for name in "${columnNames[@]}"; do
        locate "$name"
        column[$name]=$where
    done
    capture "$file" "$5"
    [[ $(imageSize "$file") == "$width $height" ]] || fail "$what: the capture is $(imageSize "$file")"
    for corner in "3 3" "$((width - 4)) 3" "3 $((height - 4))" "$((width - 4)) $((height - 4))"; do
        # shellcheck disable=SC2086
        shade=$(brightness "$file" $corner)
        ((shade < 24)) || fail "$what: the binoculars' mask leaves the corner ($corner) open: brightness $shade"
    done
    read -r _ _ firstWidth firstHeight <<<"${column[ButtonGoToMainMenu]}"
    read -r fx fy fw fh <<<"${placed[ButtonFight]}"
    plate=$(brightness windowed.png $((fx + fw / 8)) $((fy + fh / 2)))
    for name in "${columnNames[@]}"; do
        read -r bx by bw bh <<<"${column[$name]}"
        echo "$width x $height battle: $name ${column[$name]}"
        ((bx >= 0 && by >= 0 && bx + bw <= width && by + bh <= height)) ||
            fail "$what: $name lies at ${column[$name]}, not inside the $width x $height window"
        ((bw == firstWidth && bh == firstHeight)) ||
            fail "$what: $name is $bw x $bh, ButtonGoToMainMenu $firstWidth x $firstHeight"
        shade=$(brightness "$file" $((bx + bw / 8)) $((by + bh / 2)))
        ((shade - plate <= 16 && plate - shade <= 16)) ||
            fail "$what: no button's plate where $name lies (brightness $shade, a plate $plate)"
        if (($# >= 7)); then
            expected=$(scaledFrom "$6" "$7" "${columnBefore[$name]}" "$width" "$height" 1 0)
            near "$expected" "${column[$name]}" ||
                fail "$what: $name lies at ${column[$name]}, expected $expected"
        fi
    done
}

x xdotool windowactivate --sync "$window" key F11 || fail "xdotool could not press F11"
within 10 sizeIs 1920 1080 || fail "full screen: the window is $(windowSize)"
send "wait 0.5"
locate ButtonFight
capture full-screen.png root
[[ $(imageSize full-screen.png) == "1920 1080" ]] || fail "the screen is $(imageSize full-screen.png)"
expectLayout 1920 1080 "full screen" full-screen.png

# A battle in full screen, entered with the pointer.
clickOn ButtonFight
clickOn ButtonCloseRange
send "wait-until-scene Level_00 30"
clickOn ButtonHelpHide
await ButtonBinocularOff
send "wait 0.5"
expectBattleFills 1920 1080 "full screen battle" full-screen-battle.png root
for name in "${columnNames[@]}"; do columnBefore[$name]=${column[$name]}; done

# Back to the window in the battle, and the window manager resizes it to another shape: the
# battle's screen follows, and the menu after it.
x xdotool key F11 || fail "xdotool could not press F11"
within 10 sizeIs 1280 720 || fail "out of full screen: the window is $(windowSize)"
x xdotool windowsize "$window" 1024 768 || fail "xdotool could not resize the window"
within 10 sizeIs 1024 768 || fail "resized: the window is $(windowSize)"
send "wait 0.5"
expectBattleFills 1024 768 "battle resized to 1024 x 768" resized-battle.png "$window" 1920 1080
clickOn ButtonGoToMainMenu
send "wait-until-scene Menu 20"
await InfoButton 30
send "wait 0.5"
locate ButtonFight
capture resized.png
[[ $(imageSize resized.png) == "1024 768" ]] || fail "the resized capture is $(imageSize resized.png)"
expectLayout 1024 768 "resized to 1024 x 768" resized.png

closeByWindowManager 15
grep -qz "window-width = 1024.window-height = 768.full-screen = false" "$work/client/window.toml" ||
    fail "the window's size was not kept: $(cat "$work/client/window.toml" 2>&1)"
pass
