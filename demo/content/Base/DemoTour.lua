-- A sample tour of the game after entry, every piece from the package's bundles:
--   1. the town scene (scene group 10, a scene bundle) through the scene scheduler and its
--      loading screen: the player's doll and the dolls of two other roles the server lists, a tap
--      on the ground that walks the player there on the scene's nav mesh, the follow camera
--      following, a head bubble over a doll;
--   2. a list screen of 1,000 rows with links and emoji, dragged to row 500, its link clicked;
--   3. a dialogue stage from the table Config/normal/DialogueBase.json;
--   4. a short timeline on two of the dolls, with an effect, a camera shake and a sound by id;
--   5. a visit to the field (group 11) and back to the town, which comes back with the fade as
--      every scene is loaded by then; then `done` is called.
-- Each step prints a "[Demo] tour: ..." line (orbit-client prints those as its stages). The
-- touches come from the device: scripts/demo-road gives orbit-client a tap on the town's ground,
-- the drags of the list and the tap on the link.
require 'Base/DemoTourParts'

DemoTour = {}

local S = SceneSchedulerNative
local helper = AppFramework.LuaHelper
local TOWN, FIELD = 10, 11

-- The other roles in the town, as the server's canned replies give them (demo/world.json:
-- "town role ID NAME X Z"); filled before the town is entered.
local others = {}

-- Runs `step` once a frame until it returns true; then `after`.
local function Every(step, after)
  coroutine.start(function()
    while not step() do coroutine.step() end
    after()
  end)
end

local function Near(a, b, within)
  return math.abs(a.x - b.x) < within and math.abs(a.z - b.z) < within
end

local function Finish(done)
  -- Back from the field: every scene is loaded, so the scheduler shows the town with the fade.
  S.Goto(FIELD, nil, function()
    print('[Demo] tour: the field is on screen')
    coroutine.start(function()
      coroutine.wait(0.1)
      S.Goto(TOWN, nil, function()
        local _, at = DemoTour.town:GetOwnPlayerPos()
        print(string.format('[Demo] tour: back in the town (the fade), own player at (%.1f, %.1f)', at.x, at.z))
        done()
      end, nil, 0)
    end)
  end, nil, 0)
end

local function AfterTown(done)
  DemoTourParts.List(function()
    DemoTourParts.Dialogue(function()
      DemoTourParts.Timeline(DemoTour.town, others[1].id, function() Finish(done) end)
    end)
  end)
end

-- The player walks to where the ground was tapped; the camera follows. The first walk's arrival
-- moves the tour on.
local function OnTownClick(self, kind, point, obj, id)
  if kind ~= 1 then return end  -- 1: the ground (SceneClickObjTypeEnum.Walk)
  local town = DemoTour.town
  print(string.format('[Demo] tour: the ground was tapped at (%.1f, %.1f); walking there', point.x, point.z))
  town:CreateGroundEffect(point)
  town:OwnPlayerGoto(point)
  if DemoTour.walked then return end
  DemoTour.walked = true
  -- The camera the camera module drives (the town's "Main Camera"), which the follow camera moves.
  local camera = helper.GetGameManager():GetGameModule('CameraModule'):GetCamera().transform
  local cameraFrom = camera.position
  Every(function()
    local _, at = town:GetOwnPlayerPos()
    return Near(at, point, 1.2)
  end, function()
    local _, at = town:GetOwnPlayerPos()
    local moved = camera.position
    print(string.format('[Demo] tour: arrived at (%.1f, %.1f); the follow camera %s moved %.1f', at.x, at.z,
                        camera.name, math.sqrt((moved.x - cameraFrom.x) ^ 2 + (moved.z - cameraFrom.z) ^ 2)))
    AfterTown(DemoTour.done)
  end)
end

local function EnterTown()
  S.AddScene(TOWN, 'DemoTownSquare')
  S.SetMainScene(TOWN, 'DemoTownSquare')
  S.AddScene(FIELD, 'DemoField')
  S.SetMainScene(FIELD, 'DemoField')
  S.SetNeedLoading(true, false)
  S.Goto(TOWN, function() print('[Demo] tour: the town is loaded under the loading screen') end, function()
    local town = helper.GetGameTownSceneControl()
    DemoTour.town = town
    town:SetClickObjCallbackLuaFunc(DemoTour, OnTownClick, nil, nil, nil, nil)
    -- The player's own role, as the game server entered it, on the town's born point.
    local me = helper.GetMe()
    local _, born = town:GetSceneObjPos(1)  -- SceneObjEnum.PF_Born
    -- The role id crosses as a 64-bit number; the town takes an int.
    town:CreateOwnPlayer('Hero', 100, tonumber(tostring(me.Id)), me.NickName, born, false, false, 120)
    -- The entry without the entry animations: the follow camera takes the player at once.
    town:EnterTownWithNoAni()
    for _, role in ipairs(others) do
      town:CreateOtherPlayer('Hero', 100, role.id, role.name, {x = role.x, y = 0, z = role.z}, false, false, 120)
    end
    town:SetOnePlayerHeadWord(others[1].id, 'Welcome to the town, ' .. me.NickName .. '!', 30, true)
    print(string.format('[Demo] tour: town with %s and %d other roles (%s), a bubble over %s', me.NickName, #others,
                        others[1].name .. ', ' .. others[2].name, others[1].name))
  end, nil, 0)
end

-- Asks the server who else is in the town, then enters it. Replies reach Rpc.OnCallScript; the
-- tour takes those that are its own and passes the rest on.
function DemoTour.Start(done)
  DemoTour.done = done
  local passOn = Rpc.OnCallScript
  Rpc.OnCallScript = function(bytes)
    local id, name, x, z = bytes:match('^town role (%d+) (%S+) (%S+) (%S+)$')
    if not id then return passOn(bytes) end
    others[#others + 1] = {id = tonumber(id), name = name, x = tonumber(x), z = tonumber(z)}
    if #others == 2 then EnterTown() end
  end
  -- The ground marker's pool, for the tap.
  AppFramework.ResourceManager.LoadPrefabAsyncAndCreatePool('Ui_Arrow_02', function() end)
  helper.GetMe():CallServerScript('town roles')
end
