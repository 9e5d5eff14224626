# The shell side of tests/support/TestAddress.h, for scripts that bind or name test addresses:
#   source tests/support/test-address.sh; TestAddress 127.0.3.5   # prints 127.B.3.5
# Every "127.0." that starts an address in the argument becomes "127.B." for the run's base B
# (LONGSHOT_TEST_ADDRESS_BASE, 1..250; unset or 0 keeps the text as written).
TestAddress() {
    local base=${LONGSHOT_TEST_ADDRESS_BASE:-0}
    if ! [[ $base =~ ^[0-9]+$ ]] || ((10#$base > 250)); then
        echo "LONGSHOT_TEST_ADDRESS_BASE=$base: must be a whole number from 0 to 250" >&2
        return 2
    fi
    base=$((10#$base))
    if ((base == 0)); then
        printf '%s\n' "$1"
    else
        printf '%s\n' "$1" | sed -E "s/(^|[^0-9.])127\.0\./\1127.$base./g"
    fi
}
