#!/usr/bin/env bash
# The demo's whole road, each run on its own dev server (free ports) and fresh data folder. The
# demo world ends the first session at its script call (a logout notification); the client goes
# back to the launcher, logs in again and enters a second time, and the second call's echo ends
# the run:
#   1. the device SDK's login for a new account: a role is created, then entered, twice;
#   2. the account form, typed and remembered, for a world account with a role: listed, entered,
#      and in the second round the saved account logs in again;
# and the other return roads, each through a second start to the second login panel and in:
#   3. a kick-out (its box's OK); 4. a refused token (its box's OK); 5. the login screen's clear
#      cache (its box's OK; the update is fetched again).
# Every run goes on after its second game entry into the game's tour (town, list screen, dialogue,
# timeline, back to the town). Every run must exit 0: no error logged. Then no log of any run (client log files, engine log,
# runner output, dev-server log) may hold a password, the SDK's login data or a token signature
# issued, and no data folder the typed password in clear.
# Usage: DemoRoadEndToEnd.sh BUILD_DIR [WORK_DIR]   (WORK_DIR: kept; default a temporary folder,
# removed when every check passed)
set -euo pipefail
case "${1:-}" in --help|-h) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;; esac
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

# The demo world with its session ends and token refusals replaced (world NAME ENDS REFUSED).
world() {
  sed "s/\"end_sessions\": \[0\]/\"end_sessions\": [$2], \"refuse_tokens\": $3/" "$source/demo/world.json" >"$work/$1.json"
}
road() {  # road NAME [--world FILE] ARGS...: one run of the road; its status is checked, not fatal here
  local status=0 name="$1" worldArgs=()
  shift
  if [[ "${1:-}" == --world ]]; then worldArgs=(--world "$2"); shift 2; fi
  set -- "$name" "$@"
  # The road quits once done (seconds unloaded); the bound only stops a road that hangs, so it is
  # generous for a loaded machine.
  bash "$source/scripts/demo-road" --build "$build" --run "$work/$1" "${worldArgs[@]}" -- --seconds 240 "${@:2}" >"$work/$1.out" 2>&1 || status=$?
  echo "the $1 road: exit $status ($(tail -1 "$work/$1/runner.txt" 2>/dev/null))"
  if kill -0 "$(cat "$work/$1/devserver.pid")" 2>/dev/null; then echo "the $1 road left its dev server running"; return 1; fi
  [[ $status -eq 0 ]] || { cat "$work/$1.out"; return 1; }
}

count() { grep -cF -- "$2" "$1" || true; }
twice() { [[ "$(count "$1" "$2")" -eq 2 ]]; }
enter="$form/Button_GameEnter"
ok=node_dialog/btn_ok

# ---- 1. the SDK road, a new account, in twice
check "the SDK road runs to the second round's echo" road sdk --device "$source/demo/device.json" --press "$enter" --press "$enter"
sdk="$work/sdk"
check "the changed script bundle was fetched" has "$sdk/devserver.log" "GET /demo/assets/Android/lua_base.orbit3d: 200"
check "and promoted to the data folder" cmp -s "$sdk/user/razov/assets/Android/lua_base.orbit3d" "$sdk/root/demo/assets/Android/lua_base.orbit3d"
check "the SDK user logged in" has "$sdk/devserver.log" '(SDK user demo-user)'
check "the new account had no role and made one" has "$sdk/devserver.log" 'ListRoleReq: 0 roles of "sdk:demo-user"'
check "the created role was entered" grep -qE 'CreateRoleReq .*: role [0-9]+' "$sdk/devserver.log"
check "the v2 scripts entered the game" has "$sdk/orbit-client.log" "[Demo] EnterGame.Enter with the v2 scripts"
check "the echo reached Rpc.OnCallScript" has "$sdk/orbit-client.log" "[Demo] Rpc.OnCallScript: hello from v2"
check "progress: one line per stage" has "$sdk/runner.txt" "orbit-client: stage: hot update"
check "progress: the login through the device SDK" has "$sdk/runner.txt" "orbit-client: stage: device SDK login"
check "the created role's name was there at the player's login" grep -qE '\[Demo\] Player.OnLogin [0-9]+ Demo[0-9]+$' "$sdk/orbit-client.log"
check "progress: the download percentage" has "$sdk/runner.txt" "orbit-client: download 100%"
check "the world ended the first session at its script call" has "$sdk/devserver.log" "LogoutNtf LOGOUT_ACTIVE"
check "the second start reached the login screen" has "$sdk/runner.txt" "orbit-client: stage: login screen (round 2)"
check "the role was entered twice" twice "$sdk/devserver.log" '" enters'
check "the second call was echoed" has "$sdk/devserver.log" "bytes: echoed"
check "progress: the second round's game entry" has "$sdk/runner.txt" "orbit-client: stage: game entry (round 2)"
# ---- the tour after the second game entry (the account road checks it too)
tour() {  # tour RUN: every stage of the tour was reached, the tour ran its course, no error logged
  local run="$1"
  for stage in "town" "list row 500" "link clicked" "dialogue" "timeline"; do
    check "${run#"$work/"}: the tour's stage $stage" has "$run/runner.txt" "orbit-client: stage: $stage"
  done
  check "${run#"$work/"}: the player walked to the tapped point" grep -qE '\[Demo\] tour: arrived at' "$run/orbit-client.log"
  check "${run#"$work/"}: the tour came back to the town" has "$run/orbit-client.log" "[Demo] tour: back in the town (the fade)"
  check "${run#"$work/"}: no error logged" grep -qE 'orbit-client: ran [0-9]+ frames, 0 errors logged' "$run/orbit-client.log"
}
tour "$sdk"

# ---- 2. the account form, an account with a role
check "the account road runs to the second round's echo" road account \
  --type "$form/InputField_Account=demo" --type "$form/InputField_Password=$password" --press "$form/Button_Login" \
  --press "$form/Button_Login"
account="$work/account"
check "the world account logged in, the second time as saved" twice "$account/devserver.log" 'LoginReq account "demo" mode 1: SUCCESS'
check "its role was listed and entered twice" twice "$account/devserver.log" 'EnterRoleReq 1001: "Wren" enters'
check "no role was created" lacks "$account/devserver.log" "CreateRoleReq"
check "progress: the login through the account form" has "$account/runner.txt" "orbit-client: stage: account form login"
check "progress: no device SDK login on the form's road" lacks "$account/runner.txt" "stage: device SDK login"
check "the role's name was there at the player's login" has "$account/orbit-client.log" "[Demo] Player.OnLogin 1001 Wren"
check "the account is remembered" grep -qP '^s\tAccount\tdemo$' "$account/user/.playerprefs"
check "the password is to be remembered" grep -qP '^i\tIsRemberPassword\t1$' "$account/user/.playerprefs"
tour "$account"

# ---- 3-5. the other return roads: a second start to the second login panel, then in
world kickout 1 0
check "the kick-out road runs to the second round's echo" road kickout --world "$work/kickout.json" \
  --device "$source/demo/device.json" --press "$enter" --press "$ok" --press "$enter"
check "the kick-out came" has "$work/kickout/devserver.log" "LogoutNtf LOGOUT_KICKOUT"
check "after it the second start reached the login screen" has "$work/kickout/runner.txt" "stage: login screen (round 2)"
world refused "" 1
check "the refused-token road runs to the second round's echo" road refused --world "$work/refused.json" \
  --device "$source/demo/device.json" --press "$enter" --press "$ok" --press "$enter"
check "the token was refused" has "$work/refused/devserver.log" "refused (the world refuses it)"
check "after it the second start reached the login screen" has "$work/refused/runner.txt" "stage: login screen (round 2)"
world cache "" 0
check "the clear-cache road runs to the second round's echo" road cache --world "$work/cache.json" \
  --device "$source/demo/device.json" --press Node_ResetCache/Button_ResetCache --press "$ok" --press "$enter"
check "the second start reached the login screen" has "$work/cache/runner.txt" "stage: login screen (round 2)"
check "and fetched the update again" twice "$work/cache/devserver.log" "GET /demo/assets/Android/lua_base.orbit3d: 200"
runs=("$sdk" "$account" "$work/kickout" "$work/refused" "$work/cache")

# ---- secrets: none in any log, the typed password nowhere in clear in the data folder
secrets=("$password" "$session")
for run in "${runs[@]}"; do
  [[ -s "$run/signatures.txt" ]] || { echo "FAILED: $run issued no signature"; failures=$((failures + 1)); continue; }
  while IFS= read -r signature; do [[ -n "$signature" ]] && secrets+=("$signature"); done <"$run/signatures.txt"
done
for run in "${runs[@]}"; do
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
