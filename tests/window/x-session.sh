# shellcheck shell=bash
# The machinery of the window's end-to-end cases, sourced by each case script: a virtual X server
# of the case's own (Xvfb on a display it picks itself) with a real window manager (openbox), a
# real longshot-server on the case's loopback address, the client started as scripts/play starts
# it (longshot --window on) with its automation script on a pipe, real input through XTest
# (xdotool) aimed by the client's own `locate` answers, and captures taken by the X server
# (ImageMagick's import), never the game's read-back.
#
#   source x-session.sh CLIENT SERVER ADDRESS      ADDRESS as 127.0.X.Y, moved into the run's block
#
# A case ends with `pass`; any failed step calls `fail`, which prints the logs. Exit 77 (CTest's
# skip) only when an X tool is not installed (scripts/setup-deps installs them all).
set -uo pipefail

client=$(realpath "$1") server=$(realpath "$2") literalAddress=$3
caseName=$(basename "$0" .sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/test-address.sh
source "$here/../support/test-address.sh"
address=$(TestAddress "$literalAddress") || exit 1

for tool in Xvfb openbox xdotool wmctrl import identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP ($caseName): $tool is not installed (scripts/setup-deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/longshot-window-$caseName.XXXXXX")
display='' xPid='' wmPid='' serverPid='' clientPid='' scriptFd='' window=''

cleanup() {
    [[ -n $scriptFd ]] && exec {scriptFd}>&-
    for pid in $clientPid $serverPid $wmPid $xPid; do
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    # LONGSHOT_WINDOW_KEEP=1 keeps the captures and logs to look at.
    if [[ -n ${LONGSHOT_WINDOW_KEEP:-} ]]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL ($caseName): $*" >&2
    for log in "$work"/*.log; do
        [[ -f $log ]] || continue
        echo "----- $(basename "$log")" >&2
        tail -n 60 "$log" >&2
    done
    exit 1
}

pass() {
    echo "PASS ($caseName)"
    exit 0
}

# Waits up to SECONDS for a shell condition; false when it never held.
within() {  # SECONDS CONDITION...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

x() { DISPLAY=:$display "$@"; }

# The X server, on the display it picks (-displayfd), and the window manager on it.
startX() {  # WIDTHxHEIGHT
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xPid=$!
    within 20 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
    display=$(tr -dc '0-9' <"$work/display")
    x openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wmPid=$!
    within 20 x wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
}

# A longshot-server on the case's address, ready once it says where it listens.
startServer() {  # FLAG...
    "$server" --bind "$address" --http-port 8080 --data-dir "$work/server" \
        --bot-wait-seconds 1 "$@" >"$work/server.log" 2>&1 &
    serverPid=$!
    within 10 grep -q "^longshot-server: master" "$work/server.log" || fail "the server did not start"
}

serverFlags() { echo --master-host "$address" --content-host "$address:8080"; }

# The client in its window, as scripts/play starts it, with its own data directory and the
# case's FLAGs, reading its commands from a pipe the case writes to (`send`). The pipe stays open
# until the case ends, so the script never ends the run by itself.
startClient() {  # FLAG...
    mkfifo "$work/script"
    launch "$work/script" "$@" --script -
    # Read and write: opening never blocks, even when the client died before it opened its end.
    exec {scriptFd}<>"$work/script"
    awaitWindow
}

# The client as a player starts it: no script at all, nothing on its standard input.
startPlayersClient() {  # FLAG...
    launch /dev/null "$@"
    awaitWindow
}

# The redirection belongs to the background job: opening the pipe blocks until the case opens
# its end.
launch() {  # INPUT FLAG...
    local input=$1
    shift
    env -u LC_ALL -u LANGUAGE DISPLAY=":$display" SDL_AUDIODRIVER=dummy LANG=C \
        "$client" --window on --data-dir "$work/client" "$@" <"$input" >"$work/client.log" 2>&1 &
    clientPid=$!
}

awaitWindow() {
    within 20 findWindow >/dev/null || fail "the client's window did not appear"
    window=$(findWindow)
}

findWindow() { x xdotool search --onlyvisible --pid "$clientPid" 2>/dev/null | head -n 1 | grep .; }

# Running, not merely unreaped: a child that ended stays a zombie until the case waits for it.
clientRunning() {
    local state
    state=$(awk '{ print $3 }' "/proc/$clientPid/stat" 2>/dev/null) && [[ $state != Z ]]
}
clientEnded() { ! clientRunning; }

send() {  # COMMAND LINE
    clientRunning || fail "the client ended before: $*"
    printf '%s\n' "$*" >&"$scriptFd"
}

# Where the widget lies in the window, as the client answers `locate` once every command sent
# before it is done: sets `where` to "X Y WIDTH HEIGHT" in window pixels from its top-left.
# (A global, not printed: a failure must end the case, not a command substitution's subshell.)
where=''
locate() {  # NAME [TIMEOUT]
    local name=$1 before
    before=$(answers "$name" | wc -l)
    send "locate $name"
    within "${2:-60}" answered "$name" "$before" || fail "no answer to locate $name"
    (($(answers "$name" | wc -l) > before)) || fail "the client ended before it answered locate $name: a step failed or it quit (client.log below)"
    where=$(answers "$name" | tail -n 1)
}
answers() { awk -v name="$1" '$1 == name && NF == 5 { print $2, $3, $4, $5 }' "$work/client.log"; }
answered() { (($(answers "$1" | wc -l) > $2)) || clientEnded; }

# Waits until the widget is shown (the client's wait-until-active) and sets `where` as locate.
await() {  # NAME [TIMEOUT]
    send "wait-until-active $1 ${2:-30}"
    locate "$1" "$((${2:-30} + 10))"
}

# A person's click in the middle of the widget: the pointer moves there, the button goes down and
# comes up a tenth of a second later.
clickOn() {  # NAME
    local wx wy ww wh
    await "$1" 10
    read -r wx wy ww wh <<<"$where"
    x xdotool mousemove --window "$window" $((wx + ww / 2)) $((wy + wh / 2)) sleep 0.1 \
        mousedown 1 sleep 0.1 mouseup 1 ||
        fail "xdotool could not click $1"
}

# The window's size as the X server has it: "WIDTH HEIGHT".
windowSize() {
    x xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }'
}

sizeIs() { [[ $(windowSize) == "$1 $2" ]]; }

# The window's pixels (or the root window's, for "root") as the X server holds them.
capture() {  # FILE [WINDOW]
    x import -window "${2:-$window}" "$work/$1" || fail "import could not capture $1"
}

# The brightness (0..255) of the pixels at X Y (more pairs: more pixels) of a capture, one line.
brightness() {  # FILE X Y [X Y...]
    local file=$1 format=
    shift
    while (($# >= 2)); do
        format+="%[fx:int(255*p{$1,$2}.intensity+0.5)] "
        shift 2
    done
    identify -format "${format% }" "$work/$file"
}

# Where a dark line crosses the segment from (X, Y) over STEPS pixels along (DX, DY): the offset
# of its middle (of the run of pixels about as dark as the darkest, so a thick line is found at
# its centre, not its edge), its darkest brightness, and the brightness of the segment's darker
# end, which shows the background beside the line ("OFFSET SHADE BESIDE").
darkestAlong() {  # FILE X Y DX DY STEPS
    local file=$1 px=$2 py=$3 dx=$4 dy=$5 steps=$6 i points=()
    for ((i = 0; i < steps; ++i)); do points+=($((px + i * dx)) $((py + i * dy))); done
    brightness "$file" "${points[@]}" |
        awk '{ best = 1; for (i = 2; i <= NF; ++i) if ($i < $best) best = i
               first = best; while (first > 1 && $(first - 1) <= $best + 8) --first
               last = best; while (last < NF && $(last + 1) <= $best + 8) ++last
               print int((first + last) / 2) - 1, $best, ($1 < $NF ? $1 : $NF) }'
}
imageSize() {  # FILE
    identify -format "%w %h" "$work/$1"
}

# The window manager closes the window (_NET_CLOSE_WINDOW, which it turns into the window's
# WM_DELETE_WINDOW); the client must end by itself within SECONDS with status 0.
closeByWindowManager() {  # SECONDS
    x wmctrl -i -c "$window" || fail "wmctrl could not close the window"
    within "$1" clientEnded ||
        fail "the client still runs $1 s after the window manager closed its window"
    wait "$clientPid"
    local status=$?
    clientPid=
    ((status == 0)) || fail "the client exited with $status after the window manager closed it"
}
