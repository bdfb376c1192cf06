-- The game's side of the login road: entry (create a role when the account has none), the
-- player's and the guild's events, and the script call. The world ends the first session at its
-- script call (a logout notification: back to the launcher, login, entry again); the second
-- session's call is echoed, and the echo ends the demo.
require 'Base/DemoVersion'

local engine = OrbitEngine

EnterGame = {}

function EnterGame.Enter(hasRole)
  if not hasRole then
    print('[Demo] EnterGame.Enter: no role yet, creating one')
    RoleController.Instance:CreateRole('Demo' .. os.time() % 100000, 1)
    return
  end
  print('[Demo] EnterGame.Enter with the ' .. DemoVersion.name .. ' scripts')
  AppFramework.LuaHelper.GetMe():CallServerScript('hello from ' .. DemoVersion.name)
end

Player = {
  OnLogin = function(me) print('[Demo] Player.OnLogin ' .. tostring(me.Id) .. ' ' .. tostring(me.NickName)) end,
  OnLogout = function(me) print('[Demo] Player.OnLogout') end,
  OnRelease = function(me) end,
  OnValueChange = function(me, key, delta, source)
    print(string.format('[Demo] Player.OnValueChange %s %s', tostring(key), tostring(delta)))
  end,
}

Guild = {
  OnRelease = function(guild) end,
  OnValueChange = function(guild, key, delta, source) end,
}

-- The demo's end, after the second game entry: whatever the demo shows in the game goes before
-- the quit; here the tour of the game (Base/DemoTour.lua).
DemoRoad = {}

function DemoRoad.Finish()
  require 'Base/DemoTour'
  DemoTour.Start(function()
    print('[Demo] the road is walked')
    engine.Application.Quit(0)
  end)
end

Rpc = {}

-- The server echoes the call: the road is walked.
function Rpc.OnCallScript(bytes)
  print('[Demo] Rpc.OnCallScript: ' .. bytes)
  if bytes == 'hello from ' .. DemoVersion.name then DemoRoad.Finish() end
end
