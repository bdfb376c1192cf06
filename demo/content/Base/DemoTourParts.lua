-- The tour's dialogue and timeline (Base/DemoTour.lua plays them in the town).
DemoTourParts = {}

local helper = AppFramework.LuaHelper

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

-- ---- the timeline: the battle template Skill_Demo (Battle/, 30 frames) played from the own player
-- on another doll, the effect Fx_Demo at the target and the
-- sound 1 of Config/client/AudioConfig.json. The templates' pools come from their bundle first.
function DemoTourParts.Timeline(town, targetId, done)
  local pooled = 0
  local function Play()
    local owner = town.OwnPlayerObj
    -- The town names each doll after its key: another player's is "OtherPlayer_<id>_doll".
    local target = OrbitEngine.GameObject.Find('OtherPlayer_' .. targetId .. '_doll')
    local timeline = OrbitBattleEngine.PlayTimeLine('Skill_Demo', owner, target, PlayTimeLineMode.DEFAULT_MODE, false,
                                                    CameraAnimMode.PLAY)
    local at = target.transform.position
    OrbitBattleEngine.PlayEffectOnPosition('Fx_Demo', at.x, at.y, at.z, 0.5)
    local sound = helper.GetAudioManager():Play(SoundType.SE, 1)
    print(string.format('[Demo] timeline Skill_Demo from %s to %s, %d frames; sound 1 playing %s', owner.name,
                        target.name, timeline.Length, tostring(sound ~= nil and sound.isPlaying)))
    timeline.CompleteCallFunc = function()
      print('[Demo] tour: timeline Skill_Demo played on two dolls with an effect and a sound')
      done()
    end
  end
  for _, name in ipairs({'Skill_Demo', 'Fx_Demo'}) do
    AppFramework.ResourceManager.LoadPrefabAsyncAndCreatePool(name, function()
      pooled = pooled + 1
      if pooled == 2 then Play() end
    end)
  end
end
