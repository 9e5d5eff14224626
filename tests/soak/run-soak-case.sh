#!/usr/bin/env bash
# One case of scripts/soak against a real longshot-server:
#
#   run-soak-case.sh CASE CLIENT SERVER ADDRESS
#
# ADDRESS is written as 127.0.X.Y and moved into the run's block (tests/support/test-address.sh).
# The players are `CLIENT --bot`.
#   ci_soak          10 clients for 2 minutes on 20 s battles of one game type: the soak passes
#   lying_bots_fail  bots that print a battle the server never saw: the soak fails, naming
#                    "credited battles", and leaves no process of its own behind
#   room_of_five     five clients search the same game type with the server's bots held back:
#                    one room of five players and no bot, and each player's figures of that
#                    battle (kills, xp, dollars) are the server's record of it
set -uo pipefail
case=$1 client=$(realpath "$2") server=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../support/test-address.sh
source "$here/../support/test-address.sh"
address=$(TestAddress "$4") || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/longshot-soak-case-$case.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case): $*"
    exit 1
}

soak=("$root/scripts/soak" --address "$address" --server "$server")

case $case in
ci_soak)
    # One game type, so every battle is on the same level and the same screens come round: a
    # bot that unlocks a range loads what it shows for the first time (some 2 MB, once).
    "${soak[@]}" --client "$client" --clients 10 --minutes 2 --battle-seconds 20 \
        --bot-wait-seconds 1 --game-type 0 | tee "$work/soak.log"
    status=${PIPESTATUS[0]}
    ((status == 0)) || fail "the soak exited $status"
    grep -q "^soak passed$" "$work/soak.log" || fail "no \"soak passed\""
    # Every bot played more than one battle, so the memory figures were measured.
    grep -q "ok   client memory: within" "$work/soak.log" || fail "client memory not measured"
    ;;
lying_bots_fail)
    # A "bot" that talks to no server and prints a battle and its closing line.
    cat >"$work/liar" <<'EOF'
#!/usr/bin/env bash
sleep 1
echo "bot battle 1: game type 0, shots 3, hits 1, kills 0, deaths 0, xp 10, dollars 25, seconds 1.0, memory 1000 KB"
echo "bot done: battles 1, requests sent 2, acknowledged 2, repeated 0"
EOF
    chmod +x "$work/liar"
    "${soak[@]}" --client "$work/liar" --clients 3 --battles 1 >"$work/soak.log" 2>&1
    status=$?
    cat "$work/soak.log"
    ((status == 1)) || fail "the soak exited $status, not 1"
    grep -q "^soak failed: credited battles$" "$work/soak.log" ||
        fail "the first failing figure is not \"credited battles\""
    grep -q "FAIL credited battles: soak0: server credited 0, bot printed 1" "$work/soak.log" ||
        fail "the report does not say what the server credited"
    # Its server is gone with it: the address is free again.
    if pgrep -f -- "--bind $address " >/dev/null; then fail "a server on $address still runs"; fi
    ;;
room_of_five)
    "${soak[@]}" --client "$client" --clients 5 --battles 1 --battle-seconds 20 \
        --bot-wait-seconds 120 --game-type 0 --start-spread 1 --keep "$work/kept" |
        tee "$work/soak.log"
    status=${PIPESTATUS[0]}
    ((status == 0)) || fail "the soak exited $status"
    log="$work/kept/server/longshot-server.log"
    [[ $(grep -c "Match: game type" "$log") == 1 ]] || fail "not exactly one room formed"
    grep -q "Match: game type 0, 5 players, 0 bots" "$log" || fail "the room was not five players"
    # Each player's own row of the final table, as its bot printed it, against the battle the
    # server recorded for that account.
    python3 - "$work/kept/server/accounts.db" "$work/soak.log" <<'EOF' || fail "figures differ"
import re, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
printed = {}
bot = None
for line in open(sys.argv[2]):
    named = re.match(r"^  (soak\d+):$", line)
    if named:
        bot = named.group(1)
    battle = re.search(r"bot battle 1: .*kills (\d+), deaths \d+, xp (\d+), dollars (\d+)", line)
    if battle and bot:
        printed[bot] = tuple(int(g) for g in battle.groups())
if len(printed) != 5:
    sys.exit(f"{len(printed)} players printed their battle")
for name, (kills, xp, dollars) in sorted(printed.items()):
    rows = db.execute("SELECT b.kills, b.experience, b.money FROM battles b JOIN accounts a "
                      "ON a.id = b.account_id WHERE a.name = ?", (name,)).fetchall()
    if rows != [(kills, xp, dollars)]:
        sys.exit(f"{name}: printed kills {kills}, xp {xp}, dollars {dollars}; server {rows}")
    print(f"{name}: kills {kills}, xp {xp}, dollars {dollars}, as the server recorded")
EOF
    ;;
*)
    fail "no such case"
    ;;
esac
echo "PASS ($case)"
