#!/usr/bin/env bash
# One end-to-end case: a real longshot-server on a loopback address of its own, the real client
# playing the case's automation script against it, the exit code and the logs checked.
#
#   run-case.sh CLIENT SERVER ADDRESS SCRIPT
#
# ADDRESS is written as 127.0.X.Y and moved into the run's block (tests/support/test-address.sh).
# The script's "#@" comment lines (the client ignores them as comments) direct the run:
#   #@ address A.B.C.D        (read by tests/e2e/CMakeLists.txt) the case's own ADDRESS
#   #@ server FLAG...         more flags for longshot-server
#   #@ server-setup SHELL     a shell command run in the case's directory before the server starts
#   #@ server-exit N          the server must refuse to start, exiting with N; no client runs
#   #@ client FLAG...         more flags for the client
#   #@ data-dir PATH          the client's data directory, relative to the case's directory
#                             (default: client)
#   #@ content-host HOST      the content host the client is given (default ADDRESS:8080)
#   #@ master-host HOST       the master host the client is given (default ADDRESS)
#   #@ no-hosts               the client is given no master and no content host: it starts its
#                             own servers on ADDRESS (--local-address), or finds a
#                             longshot-server there
#   #@ no-server              no longshot-server is started
#   #@ bot                    the client plays as the bot player (--bot) instead of the script,
#                             whose lines other than the directives are then only comments
#   #@ env NAME=VALUE         an environment variable for the client (whose locale is otherwise
#                             cleared, so the machine's language never leaks into a case)
#   #@ prepare                run the client to the main menu once first, same data directory
#   #@ admin-before COMMAND   a `longshot-server admin` command after preparing, before the run
#   #@ setup SHELL            a shell command run in the case's directory after preparing
#   #@ variant TEXT           the whole case runs once for each variant line, each from scratch,
#                             with @VARIANT@ standing for that line's TEXT
#   #@ admin-on TEXT COMMAND  an admin command once the client's output first holds TEXT
#   #@ second-on TEXT         a second client with the same sign-in code and a data directory of
#                             its own, started once the first client's output holds TEXT; it
#                             plays the "#@ second LINE" lines as its script and must pass
#   #@ restart-server-on TEXT the server is stopped (TERM) once the client's output holds TEXT, and
#                             started again on the same data and address (its output appended)
#   #@ signal SIGNAL TEXT     the signal (INT, TERM) sent to the client once its output holds TEXT;
#                             a second line with the same TEXT sends another at once
#   #@ quit-within SECONDS    the client must have ended this soon after the first signal
#   #@ exit N                 the client's expected exit status (default 0); "signal": 128 + the
#                             number of the first signal sent
#   #@ then LINE              a line of a second script, run afterwards with the same data
#                             directory, that must pass
#   #@ client-log TEXT        the client's output must hold TEXT
#   #@ client-lacks TEXT      the client's output must not hold TEXT
#   #@ client-log-at-least N TEXT  the client's output must hold TEXT N times or more
#   #@ client-log-count N TEXT     the client's output must hold TEXT exactly N times
#   #@ server-log TEXT        the server's output must hold TEXT
#   #@ server-lacks TEXT      the server's output must not hold TEXT
#   #@ server-log-count N TEXT  the server's output must hold TEXT exactly N times
#   #@ status TEXT            the answer of `admin status` at the end must hold TEXT
#   #@ check SHELL            a shell command run in the case's directory at the end that must
#                             succeed
# @ADDRESS@, @ADDRESS(127.0.X.Y)@ (another address, moved like ADDRESS) and @VERSION@ (what
# `longshot --version` prints) are replaced in the script and in every directive. The shell
# commands see CLIENT, SERVER and ADDRESS in their environment.
set -uo pipefail
# A variant's text is put into lines literally: "&" in it is no reference to the match.
shopt -u patsub_replacement 2>/dev/null || true

client=$(realpath "$1") server=$(realpath "$2") literalAddress=$3 script=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/test-address.sh
source "$here/../support/test-address.sh"
address=$(TestAddress "$literalAddress") || exit 1
base=${LONGSHOT_TEST_ADDRESS_BASE:-0}
base=$((10#$base))
port=8080
name=$(basename "$script" .script)

# A case with variants runs once for each, from scratch; the variant's number is passed down.
variants=$(grep -cE "^#@ variant " "$script")
if [[ $variants -gt 0 && -z ${LONGSHOT_E2E_VARIANT:-} ]]; then
    for ((v = 1; v <= variants; ++v)); do
        LONGSHOT_E2E_VARIANT=$v "$0" "$@" || exit 1
    done
    echo "PASS ($name)"
    exit 0
fi
variant=${LONGSHOT_E2E_VARIANT:-}
variantText=
if [[ -n $variant ]]; then
    name="$name.$variant"
    variantText=$(grep -E "^#@ variant " "$script" | sed -n "${variant}p" | sed -E 's/^#@ variant //')
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/longshot-e2e-$name.XXXXXX")
serverPid=
clientPid=
secondPid=
cleanup() {
    for pid in $clientPid $secondPid $serverPid; do
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    # A case may leave directories it made unwritable.
    chmod -R u+rwx "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($name): $*" >&2
    for log in "$work"/*.log; do
        [[ -f $log ]] || continue
        echo "----- $(basename "$log")" >&2
        tail -n 80 "$log" >&2
    done
    exit 1
}

version=$("$client" --version) || fail "longshot --version failed"
version=${version#Longshot }
[[ -n $version ]] || fail "longshot --version printed no version"

substitute() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        printf '%s\n' "${line//@VARIANT@/$variantText}"
    done | sed -E -e "s/@ADDRESS\(127\.0\.([0-9]+\.[0-9]+)\)@/127.$base.\1/g" \
        -e "s/@ADDRESS@/$address/g" -e "s/@VERSION@/$version/g"
}
directives() { grep -E "^#@ $1( |$)" "$script" | sed -E "s/^#@ $1 ?//" | substitute; }
hasDirective() { grep -qE "^#@ $1( |$)" "$script"; }
# Runs each line on standard input as a shell command in the case's directory.
runShell() {  # WHAT
    while IFS= read -r command; do
        [[ -n $command ]] || continue
        (cd "$work" && CLIENT=$client SERVER=$server ADDRESS=$address bash -c "$command" </dev/null) \
            >>"$work/shell.log" 2>&1 || fail "$1 failed: $command"
    done
}

read -r -a serverFlags <<<"$(directives server | tr '\n' ' ')"
read -r -a clientFlags <<<"$(directives client | tr '\n' ' ')"
contentHost=$(directives content-host | tail -n 1)
contentHost=${contentHost:-$address:$port}
expectedExit=$(directives exit | tail -n 1)
expectedExit=${expectedExit:-0}
dataDir=$(directives data-dir | tail -n 1)
dataDir="$work/${dataDir:-client}"

admin() { "$server" admin "$@" --data-dir "$work/server"; }
masterHost=$(directives master-host | tail -n 1)
hosts=(--master-host "${masterHost:-$address}" --content-host "$contentHost")
# The client's own servers bind the case's address, moved with the run like every other.
if hasDirective no-hosts; then hosts=(--local-address "$address"); fi

runShell "server-setup" < <(directives server-setup)

# The server, ready once it has printed where it listens (for the nth time: after a restart).
startServer() {  # N
    "$server" --bind "$address" --http-port "$port" --data-dir "$work/server" --bot-wait-seconds 1 \
        "${serverFlags[@]}" >>"$work/server.log" 2>&1 &
    serverPid=$!
    started=
    for _ in $(seq 100); do
        (($(grep -c "^longshot-server: master" "$work/server.log") >= $1)) && { started=1; break; }
        kill -0 "$serverPid" 2>/dev/null || break
        sleep 0.1
    done
}
if ! hasDirective no-server; then
    : >"$work/server.log"
    startServer 1
    refusal=$(directives server-exit | tail -n 1)
    if [[ -n $refusal ]]; then
        [[ -z $started ]] || fail "the server started, expected it to refuse with $refusal"
        wait "$serverPid"
        serverStatus=$?
        serverPid=
        [[ $serverStatus -eq $refusal ]] ||
            fail "the server exited with $serverStatus, expected $refusal"
    else
        [[ -n $started ]] || fail "the server did not start"
    fi
fi

read -r -a clientEnv <<<"$(directives env | tr '\n' ' ')"
# Becomes the client (exec), so run it in a subshell: ( runClient ... ) or runClient ... &.
# A job started with & would ignore SIGINT; the client gets the signals' defaults back, so the
# signals a case sends reach it as they would a client started from a terminal.
runClient() {  # SCRIPT LOG [--bot]
    local drive=(--script "$1")
    [[ ${3:-} == --bot ]] && drive=(--bot)
    exec env --default-signal=INT,TERM -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C \
        "${clientEnv[@]}" "$client" --headless "${hosts[@]}" --data-dir "$dataDir" \
        --signin-code e2e-code-"$name" --signin-name e2e-player \
        "${clientFlags[@]}" "${drive[@]}" >"$2" 2>&1
}
# Waits until the client's output holds TEXT; false when the client ended first.
awaitClientText() {  # TEXT
    until grep -qF -- "$1" "$work/client.log" 2>/dev/null; do
        kill -0 "$clientPid" 2>/dev/null || return 1
        sleep 0.05
    done
}

if ! hasDirective no-client; then
    if hasDirective prepare; then
        printf 'wait-until-active InfoButton 20\nquit\n' >"$work/prepare.script"
        (runClient "$work/prepare.script" "$work/prepare.log") || fail "preparing run failed"
    fi
    while read -r command; do
        [[ -n $command ]] || continue
        # shellcheck disable=SC2086
        admin $command >>"$work/admin.log" 2>&1 || fail "admin $command failed"
    done < <(directives admin-before)
    runShell "setup" < <(directives setup)

    substitute <"$script" >"$work/case.script"
    drive=
    hasDirective bot && drive=--bot
    runClient "$work/case.script" "$work/client.log" $drive &
    clientPid=$!

    # Admin commands and signals on cue: each waits for its text in the client's output, in order.
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        text=${line%%\" *}; text=${text#\"}; command=${line#*\" }
        awaitClientText "$text" || continue
        # shellcheck disable=SC2086
        admin $command >>"$work/admin.log" 2>&1 || fail "admin $command failed"
    done < <(directives admin-on)
    secondCue=$(directives second-on | tail -n 1)
    if [[ -n $secondCue ]] && awaitClientText "${secondCue//\"/}"; then
        directives second >"$work/second.script"
        (dataDir="$work/second"; runClient "$work/second.script" "$work/second.log") &
        secondPid=$!
    fi
    while IFS= read -r text; do
        [[ -n $text ]] || continue
        text=${text#\"}; text=${text%\"}
        awaitClientText "$text" || continue
        kill -TERM "$serverPid" && wait "$serverPid"
        startServer 2
        [[ -n $started ]] || fail "the server did not start again"
    done < <(directives restart-server-on)
    firstSignal= signalledAt=
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        signal=${line%% *}; text=${line#* }; text=${text#\"}; text=${text%\"}
        awaitClientText "$text" || continue
        kill -s "$signal" "$clientPid" 2>/dev/null
        if [[ -z $firstSignal ]]; then firstSignal=$signal signalledAt=$(date +%s%N); fi
    done < <(directives signal)

    wait "$clientPid"
    status=$?
    endedAt=$(date +%s%N)
    clientPid=
    if [[ -n $secondCue ]]; then
        [[ -n $secondPid ]] || fail "the second client was never started"
        wait "$secondPid"
        secondStatus=$?
        secondPid=
        [[ $secondStatus -eq 0 ]] || fail "the second client exited with $secondStatus"
    fi
    if [[ $expectedExit == signal ]]; then
        [[ -n $firstSignal ]] || fail "no signal was sent"
        expectedExit=$((128 + $(kill -l "$firstSignal")))
    fi
    [[ $status -eq $expectedExit ]] || fail "the client exited with $status, expected $expectedExit"
    within=$(directives quit-within | tail -n 1)
    if [[ -n $within ]]; then
        [[ -n $signalledAt ]] || fail "no signal was sent"
        tookMs=$(((endedAt - signalledAt) / 1000000))
        ((tookMs <= within * 1000)) ||
            fail "the client ended $tookMs ms after SIG$firstSignal, expected $within s at most"
        echo "the client ended $tookMs ms after SIG$firstSignal" >>"$work/shell.log"
    fi

    if hasDirective then; then
        directives then >"$work/then.script"
        (runClient "$work/then.script" "$work/then.log") || fail "the second run failed"
    fi
fi

holds() {  # FILE DIRECTIVE yes|no WHAT
    while IFS= read -r text; do
        [[ -n $text ]] || continue
        if grep -qF -- "$text" "$1" 2>/dev/null; then
            [[ $3 == yes ]] || fail "$4 holds: $text"
        else
            [[ $3 == no ]] || fail "$4 lacks: $text"
        fi
    done < <(directives "$2")
}
holds "$work/client.log" client-log yes "the client's output"
holds "$work/client.log" client-lacks no "the client's output"
holds "$work/server.log" server-log yes "the server's output"
holds "$work/server.log" server-lacks no "the server's output"
countIn() {  # FILE DIRECTIVE at-least|exactly WHAT
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        count=${line%% *}; text=${line#* }
        found=$(grep -cF -- "$text" "$1" 2>/dev/null)
        if [[ $3 == at-least ]]; then ((found >= count)); else ((found == count)); fi ||
            fail "$4 holds \"$text\" $found times, expected $3 $count"
    done < <(directives "$2")
}
countIn "$work/client.log" client-log-at-least at-least "the client's output"
countIn "$work/client.log" client-log-count exactly "the client's output"
countIn "$work/server.log" server-log-count exactly "the server's output"
while IFS= read -r text; do
    [[ -n $text ]] || continue
    answer=$(admin status) || fail "admin status failed"
    [[ $answer == *"$text"* ]] || fail "admin status answered \"$answer\", expected \"$text\""
done < <(directives status)
runShell "check" < <(directives check)
# LONGSHOT_E2E_VERBOSE=1 shows the logs of a passing case too.
if [[ -n ${LONGSHOT_E2E_VERBOSE:-} ]]; then
    for log in "$work"/*.log; do echo "----- $(basename "$log")"; cat "$log"; done
fi
echo "PASS ($name)"
