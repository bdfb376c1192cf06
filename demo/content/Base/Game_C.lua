-- The game's entry table: the host calls Game.OnInitOK when the scripts are up and Game.Clear on reset.
Game = {}

local helper = AppFramework.LuaHelper

function Game.OnInitOK()
  print('[Demo] Game.OnInitOK')
  -- The demo's player has accepted the privacy terms: the update screen goes on to the login.
  AppFramework.GameManager.IsPrivacyOk = true
  require 'Base/DemoGame'
  print('[Demo] the ' .. DemoVersion.name .. ' scripts are up')
  -- On the launch road the login scene is up: the login screen comes next, not the scene tour.
  local onLaunchRoad = OrbitEngine.SceneManagement.SceneManager.GetSceneByName('Scenes_Login').isLoaded
  -- A panel object whose life events reach the DemoPanel table (not on the launch road, where
  -- its lines would bury the login's).
  if not onLaunchRoad then AppFramework.Util.GetOrAddComponent('UIRoot/DemoPanel', AppFramework.LuaBehaviour) end

  -- A timer on the script frames: 30 of them (1.5 s; a script frame is three logic steps) from now.
  helper.RegesiterTimerCallBack(function(point, scaled)
    print(string.format('[Demo] timer point %d reached (scaled %s)', point, tostring(scaled)))
  end)
  local point = helper.RegisterNormalTimePoint(30)
  print(string.format('[Demo] timer registered for script frame %d', point))

  -- A script routine that waits on game time.
  coroutine.start(function()
    coroutine.wait(1.0)
    print('[Demo] one second of game time has passed')
  end)

  -- The word filter, loaded from the content folder's configuration tables.
  print(string.format('[Demo] word filter: %s, name DemoPlayer valid %s', helper.FilterWord('no cheat here'),
                      tostring(helper.IsValidName('DemoPlayer'))))

  -- Scene groups and a panel (Base/SceneDemo.lua).
  if not onLaunchRoad then
    require 'Base/SceneDemo'
    SceneDemo.Start()
  end

  -- A sound from the audio table (Config/client/AudioConfig.json), as an effect.
  local source = helper.GetAudioManager():Play(SoundType.SE, 1)
  print('[Demo] sound 1 playing ' .. tostring(source ~= nil and source.isPlaying))

  local me = helper.GetMe()
  me:SetNickName('Demo Player')
  print('[Demo] player ' .. me.NickName .. ', md5 of the name ' .. AppFramework.Util.md5(me.NickName))
end

-- The push service's registration token (Config/normal/PushChannel.json names the service for
-- this package); only its length is shown, the token itself is a secret.
MessagePush = MessagePush or {}
function MessagePush:RequestSubmitTokenAndPhone(token, phone)
  print(string.format('[Demo] push token received (%d characters)', #token))
end

function Game.Clear()
  print('[Demo] Game.Clear')
end
