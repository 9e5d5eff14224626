#!/usr/bin/env bash
# One end-to-end case: a real longshot-server on a loopback address of its own, the real client
# playing the case's automation script against it, the exit code and the logs checked.
#
#   run-case.sh CLIENT SERVER ADDRESS SCRIPT
#
# The script's "#@" comment lines (the client ignores them as comments) direct the run:
#   #@ address A.B.C.D        (read by tests/e2e/CMakeLists.txt) the case's own ADDRESS
#   #@ server FLAG...         more flags for longshot-server
#   #@ client FLAG...         more flags for the client
#   #@ content-host HOST      the content host the client is given (default ADDRESS:8080)
#   #@ master-host HOST       the master host the client is given (default ADDRESS)
#   #@ no-hosts               the client is given no master and no content host (it starts its
#                             own servers on 127.0.0.1, or finds a longshot-server there)
#   #@ no-server              no longshot-server is started
#   #@ env NAME=VALUE         an environment variable for the client (whose locale is otherwise
#                             cleared, so the machine's language never leaks into a case)
#   #@ prepare                run the client to the main menu once first, same data directory
#   #@ admin-before COMMAND   a `longshot-server admin` command after preparing, before the run
#   #@ admin-on TEXT COMMAND  an admin command once the client's output first holds TEXT
#   #@ exit N                 the client's expected exit status (default 0)
#   #@ client-log TEXT        the client's output must hold TEXT
#   #@ client-lacks TEXT      the client's output must not hold TEXT
#   #@ client-log-at-least N TEXT  the client's output must hold TEXT N times or more
#   #@ server-log-count N TEXT  the server's output must hold TEXT exactly N times
#   #@ status TEXT            the answer of `admin status` at the end must hold TEXT
# @ADDRESS@ and @VERSION@ (what `longshot --version` prints) are replaced in the script.
set -uo pipefail

client=$1 server=$2 address=$3 script=$4
port=8080
name=$(basename "$script" .script)
work=$(mktemp -d "${TMPDIR:-/tmp}/longshot-e2e-$name.XXXXXX")
serverPid=
cleanup() {
    if [[ -n $serverPid ]] && kill -0 "$serverPid" 2>/dev/null; then
        kill -TERM "$serverPid" 2>/dev/null
        wait "$serverPid" 2>/dev/null
    fi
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

directives() { grep -E "^#@ $1( |$)" "$script" | sed -E "s/^#@ $1 ?//"; }
substitute() { sed -e "s/@ADDRESS@/$address/g" -e "s/@VERSION@/$version/g"; }

read -r -a serverFlags <<<"$(directives server | tr '\n' ' ')"
read -r -a clientFlags <<<"$(directives client | substitute | tr '\n' ' ')"
contentHost=$(directives content-host | substitute | tail -n 1)
contentHost=${contentHost:-$address:$port}
expectedExit=$(directives exit | tail -n 1)
expectedExit=${expectedExit:-0}

hasDirective() { grep -qE "^#@ $1( |$)" "$script"; }
admin() { "$server" admin "$@" --data-dir "$work/server"; }
masterHost=$(directives master-host | substitute | tail -n 1)
hosts=(--master-host "${masterHost:-$address}" --content-host "$contentHost")
if hasDirective no-hosts; then hosts=(); fi

# The server, ready once it has printed where it listens.
if ! hasDirective no-server; then
    "$server" --bind "$address" --http-port "$port" --data-dir "$work/server" --bot-wait-seconds 1 \
        "${serverFlags[@]}" >"$work/server.log" 2>&1 &
    serverPid=$!
    for _ in $(seq 100); do
        grep -q "^longshot-server: master" "$work/server.log" && break
        kill -0 "$serverPid" 2>/dev/null || fail "the server did not start"
        sleep 0.1
    done
    grep -q "^longshot-server: master" "$work/server.log" || fail "the server did not start in 10 s"
fi

read -r -a clientEnv <<<"$(directives env | tr '\n' ' ')"
runClient() {  # SCRIPT LOG
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "${clientEnv[@]}" \
        "$client" --headless "${hosts[@]}" --data-dir "$work/client" \
        --signin-code e2e-code-"$name" --signin-name e2e-player \
        "${clientFlags[@]}" --script "$1" >"$2" 2>&1
}

if hasDirective prepare; then
    printf 'wait-until-active InfoButton 20\nquit\n' >"$work/prepare.script"
    runClient "$work/prepare.script" "$work/prepare.log" || fail "preparing run failed"
fi
while read -r command; do
    [[ -n $command ]] || continue
    # shellcheck disable=SC2086
    admin $command >>"$work/admin.log" 2>&1 || fail "admin $command failed"
done < <(directives admin-before)

substitute <"$script" >"$work/case.script"
runClient "$work/case.script" "$work/client.log" &
clientPid=$!

# Admin commands on cue: each waits for its text in the client's output, in order.
while IFS= read -r line; do
    [[ -n $line ]] || continue
    text=${line%%\" *}; text=${text#\"}; command=${line#*\" }
    until grep -qF -- "$text" "$work/client.log" 2>/dev/null; do
        kill -0 "$clientPid" 2>/dev/null || break
        sleep 0.05
    done
    # shellcheck disable=SC2086
    kill -0 "$clientPid" 2>/dev/null && { admin $command >>"$work/admin.log" 2>&1 || fail "admin $command failed"; }
done < <(directives admin-on)

wait "$clientPid"
status=$?
[[ $status -eq $expectedExit ]] || fail "the client exited with $status, expected $expectedExit"

while IFS= read -r text; do
    [[ -n $text ]] || continue
    grep -qF -- "$text" "$work/client.log" || fail "the client's output lacks: $text"
done < <(directives client-log | substitute)
while IFS= read -r text; do
    [[ -n $text ]] || continue
    if grep -qF -- "$text" "$work/client.log"; then fail "the client's output holds: $text"; fi
done < <(directives client-lacks | substitute)
while IFS= read -r line; do
    [[ -n $line ]] || continue
    count=${line%% *}; text=${line#* }
    found=$(grep -cF -- "$text" "$work/client.log")
    [[ $found -ge $count ]] || fail "the client's output holds \"$text\" $found times, expected $count or more"
done < <(directives client-log-at-least)
while IFS= read -r line; do
    [[ -n $line ]] || continue
    count=${line%% *}; text=${line#* }
    found=$(grep -cF -- "$text" "$work/server.log" 2>/dev/null)
    [[ $found -eq $count ]] || fail "the server's output holds \"$text\" $found times, expected $count"
done < <(directives server-log-count)
while IFS= read -r text; do
    [[ -n $text ]] || continue
    answer=$(admin status) || fail "admin status failed"
    [[ $answer == *"$text"* ]] || fail "admin status answered \"$answer\", expected \"$text\""
done < <(directives status)
# LONGSHOT_E2E_VERBOSE=1 shows the logs of a passing case too.
if [[ -n ${LONGSHOT_E2E_VERBOSE:-} ]]; then
    for log in "$work"/*.log; do echo "----- $(basename "$log")"; cat "$log"; done
fi
echo "PASS ($name)"
