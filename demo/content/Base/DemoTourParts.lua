-- The tour's list screen, dialogue and timeline (Base/DemoTour.lua plays them in the town).
DemoTourParts = {}

local helper = AppFramework.LuaHelper

-- ---- the list screen: the panel UI_DemoList_Panel (Tour/) holds a scroll view whose UIWarpContent
-- shows 1,000 rows of the template DemoRow, a TextPic each, keeping only the rows in view alive.
-- Each row's text holds a link (<a href=...>) and an emoji (an inline picture, <quad ... />). The
-- player drags the list down to row 500 and clicks its link (scripts/demo-road gives orbit-client
-- the drags and the tap), which closes the screen.
local ROWS, WANTED = 1000, 500

-- The panel manager drives this table by the panel's name (its LuaBehaviour).
UI_DemoList_Panel = {}
function UI_DemoList_Panel.Awake(go) print('[Demo] list screen ' .. go.name .. ' opened') end

function DemoTourParts.List(done)
  local seen = false
  AppFramework.PanelManager.CreatePanel('UI_DemoList_Panel', function(tbl, panel)
    local list = panel.transform:Find('ScrollView'):GetComponent(typeof(UIWarpContent))
    -- Called for every row that comes into view, with the row object and its index.
    list.onInitializeItemLua = function(row, index)
      local text = row:GetComponent(typeof(TextPic))
      text.text = string.format('<a href=row%d>Row %d</a> <quad name=emoji_star size=24 width=1 />', index, index)
      text.luaFunction = function(target)
        print(string.format('[Demo] tour: link clicked: %s (row %d)', target, index))
        AppFramework.PanelManager.ClosePanelUI(panel)
        done()
      end
      if index == WANTED and not seen then
        seen = true
        print(string.format('[Demo] tour: list row %d of %d came into view under the drags', index, ROWS))
      end
    end
    list.onStopLua = function(value)
      print(string.format('[Demo] list stopped at line %d (scroll bar %.3f)', list.GetCurrentScrollPerLineIndex, value))
    end
    list:Init(ROWS)
  end, {})
end

-- ---- the dialogue: stage 1 of Config/normal/DialogueBase.json, whose step codes 1001, 1002,
-- 2002, 1003 make three steps (the last two digits are the step; step 2 has two actions). The
-- dialogue manager calls the table GL_DialogueCtrl; each action shows its line and then removes
-- itself (event 0, ET_DESTROY), and when a step has no action left the stage goes on to the next
-- step; after the last one it closes (OnCloseUICallBack).
local lines = {
  [1001] = 'Guide: Welcome to the demo town.',
  [1002] = 'Guide: The dialogue steps come from a table,',
  [2002] = 'Ash: and a step may hold several lines at once.',
  [1003] = 'Guide: That is all. Enjoy the show!',
}
local shown, onClosed = 0, nil

GL_DialogueCtrl = {}

function GL_DialogueCtrl.OnStartCallBack(action)
  local info = action:GetStepInfo()
  print(string.format('[Demo] dialogue step %d: %s', action.DStepID, lines[info.step_index] or '?'))
  shown = shown + 1
  -- A player would read the line first: the action goes a moment later.
  action:DialogueFireEvent(0.2, 0, 0)
end

function GL_DialogueCtrl.OnEndCallBack(stageId, stepIndex) end

function GL_DialogueCtrl.OnCloseUICallBack()
  print(string.format('[Demo] tour: dialogue stage 1 played, %d lines', shown))
  local after = onClosed
  onClosed = nil
  if after then after() end
end

function DemoTourParts.Dialogue(done)
  shown, onClosed = 0, done
  helper.GetDialogueMgr():PlayStage(1)
end

-- ---- the timeline: the template Tour/Skill_TownShow (30 frames; its commands, set in the template,
-- hold a camera shake) played from the own player on another doll, the effect Fx_Demo (Battle/) at
-- the target and sound 1 of Config/client/AudioConfig.json. The templates' pools come from their
-- bundles first. The shake sways the camera rig: the camera module's ParentPosOffset.
function DemoTourParts.Timeline(town, targetId, done)
  local pooled = 0
  local function Play()
    local owner = town.OwnPlayerObj
    -- The town names each doll after its key: another player's is "OtherPlayer_<id>_doll".
    local target = OrbitEngine.GameObject.Find('OtherPlayer_' .. targetId .. '_doll')
    local timeline = OrbitBattleEngine.PlayTimeLine('Skill_TownShow', owner, target, PlayTimeLineMode.DEFAULT_MODE,
                                                    false, CameraAnimMode.PLAY)
    local at = target.transform.position
    OrbitBattleEngine.PlayEffectOnPosition('Fx_Demo', at.x, at.y, at.z, 0.5)
    local sound = helper.GetAudioManager():Play(SoundType.SE, 1)
    print(string.format('[Demo] timeline %s from %s to %s, %d frames, %d command(s); sound 1 playing %s',
                        'Skill_TownShow', owner.name, target.name, timeline.Length, timeline.TimeLines,
                        tostring(sound ~= nil and sound.isPlaying)))
    -- The largest sway of the camera rig while the timeline plays.
    local cameraModule = helper.GetGameManager():GetGameModule('CameraModule')
    local sway, playing = 0, true
    coroutine.start(function()
      while playing do
        local offset = cameraModule.ParentPosOffset
        sway = math.max(sway, math.sqrt(offset.x ^ 2 + offset.y ^ 2 + offset.z ^ 2))
        coroutine.step()
      end
    end)
    timeline.CompleteCallFunc = function()
      playing = false
      print(string.format('[Demo] tour: timeline Skill_TownShow played on two dolls with an effect, a camera shake '
                          .. '(the rig swayed up to %.2f) and a sound', sway))
      done()
    end
  end
  for _, name in ipairs({'Skill_TownShow', 'Fx_Demo'}) do
    AppFramework.ResourceManager.LoadPrefabAsyncAndCreatePool(name, function()
      pooled = pooled + 1
      if pooled == 2 then Play() end
    end)
  end
end
