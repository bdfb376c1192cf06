#!/usr/bin/env bash
# The demo's whole road twice, each on its own dev server (free ports) and fresh data folder:
#   1. the device SDK's login for a new account: a role is created, then entered;
#   2. the account form, typed and remembered, for a world account with a role: listed, entered.
# Then no log of either run (client log files, engine log, runner output, dev-server log) may
# hold a password, the SDK's login data or a token signature issued, and no data folder the typed
# password in clear.
# Usage: DemoRoadEndToEnd.sh BUILD_DIR [WORK_DIR]   (WORK_DIR: kept; default a temporary folder,
# removed when every check passed)
set -euo pipefail
case "${1:-}" in --help|-h) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;; esac
source="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:?usage: DemoRoadEndToEnd.sh BUILD_DIR [WORK_DIR]}"
work="${2:-}"
keep=1
if [[ -z "$work" ]]; then work="$(mktemp -d "${TMPDIR:-/tmp}/orbit-demo-e2e-XXXXXX")"; keep=0; fi
mkdir -p "$work"
work="$(cd "$work" && pwd)"
failures=0
check() {  # check WHAT COMMAND...: counts a failure, says what
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
has() { grep -qF -- "$2" "$1"; }
# A file that is not there holds nothing, but proves nothing either: it fails.
lacks() { [[ -f "$1" ]] && ! grep -qF -- "$2" "$1"; }

# The world's secrets, as demo/world.json has them.
password="demo-password"
session="demo-session-4d1f"
form=Node_SwitchServer

road() {  # road NAME ARGS...: one run of the road; its status is checked, not fatal here
  local status=0
  # The road quits once done (seconds unloaded); the bound only stops a road that hangs, so it is
  # generous for a loaded machine.
  bash "$source/scripts/demo-road" --build "$build" --run "$work/$1" -- --seconds 240 "${@:2}" >"$work/$1.out" 2>&1 || status=$?
  echo "the $1 road: exit $status ($(tail -1 "$work/$1/runner.txt" 2>/dev/null))"
  if kill -0 "$(cat "$work/$1/devserver.pid")" 2>/dev/null; then echo "the $1 road left its dev server running"; return 1; fi
  [[ $status -eq 0 ]] || { cat "$work/$1.out"; return 1; }
}

# ---- 1. the SDK road, a new account
check "the SDK road runs to the script call's echo" road sdk --device "$source/demo/device.json" --press "$form/Button_GameEnter"
sdk="$work/sdk"
check "the changed script bundle was fetched" has "$sdk/devserver.log" "GET /demo/assets/Android/lua_base.orbit3d: 200"
check "and promoted to the data folder" cmp -s "$sdk/user/razov/assets/Android/lua_base.orbit3d" "$sdk/root/demo/assets/Android/lua_base.orbit3d"
check "the SDK user logged in" has "$sdk/devserver.log" '(SDK user demo-user)'
check "the new account had no role and made one" has "$sdk/devserver.log" 'ListRoleReq: 0 roles of "sdk:demo-user"'
check "the created role was entered" grep -qE 'CreateRoleReq .*: role [0-9]+' "$sdk/devserver.log"
check "the v2 scripts entered the game" has "$sdk/orbit-client.log" "[Demo] EnterGame.Enter with the v2 scripts"
check "the echo reached Rpc.OnCallScript" has "$sdk/orbit-client.log" "[Demo] Rpc.OnCallScript: hello from v2"
check "progress: one line per stage" has "$sdk/runner.txt" "orbit-client: stage: hot update"
check "progress: the download percentage" has "$sdk/runner.txt" "orbit-client: download 100%"

# ---- 2. the account form, an account with a role
check "the account road runs to the script call's echo" road account \
  --type "$form/InputField_Account=demo" --type "$form/InputField_Password=$password" --press "$form/Button_Login"
account="$work/account"
check "the world account logged in" has "$account/devserver.log" 'LoginReq account "demo" mode 1: SUCCESS'
check "its role was listed and entered" has "$account/devserver.log" 'EnterRoleReq 1001: "Wren" enters'
check "no role was created" lacks "$account/devserver.log" "CreateRoleReq"
check "the account is remembered" grep -qP '^s\tAccount\tdemo$' "$account/user/.playerprefs"
check "the password is to be remembered" grep -qP '^i\tIsRemberPassword\t1$' "$account/user/.playerprefs"

# ---- secrets: none in any log, the typed password nowhere in clear in the data folder
secrets=("$password" "$session")
for run in "$sdk" "$account"; do
  [[ -s "$run/signatures.txt" ]] || { echo "FAILED: $run issued no signature"; failures=$((failures + 1)); continue; }
  while IFS= read -r signature; do [[ -n "$signature" ]] && secrets+=("$signature"); done <"$run/signatures.txt"
done
for run in "$sdk" "$account"; do
  logs=("$run/orbit-client.log" "$run/runner.txt" "$run/devserver.log" "$run.out")
  while IFS= read -r -d '' file; do logs+=("$file"); done < <(find "$run/user/log" -type f -print0)
  for secret in "${secrets[@]}"; do
    for file in "${logs[@]}"; do
      check "no secret ${secret:0:6}... in ${file#"$work/"}" lacks "$file" "$secret"
    done
  done
  check "the typed password is nowhere in clear in ${run#"$work/"}/user" \
    bash -c '[[ -d "$2" ]] && ! grep -rqaF -- "$1" "$2"' _ "$password" "$run/user"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures checks failed; the runs are kept in $work"
  exit 1
fi
echo "every check passed"
[[ $keep -eq 1 ]] || rm -rf "$work"
