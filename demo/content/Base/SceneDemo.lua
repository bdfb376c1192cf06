-- Scene groups switched from the scripts: group 1 is the package's DemoTown scene, group 2 the
-- DemoField scene of a scene bundle (only when the client runs from bundles), and a panel opened
-- and closed on the way.
SceneDemo = {}

local S = SceneSchedulerNative

-- The package's saved resource version exists only when the client runs from bundles.
local function FromBundles()
  return AppFramework.ResourceManager.GetResourceSaveVersion() ~= ''
end

UI_Demo_Panel = {}
function UI_Demo_Panel.Awake(go) print('[Demo] UI_Demo_Panel.Awake') end
function UI_Demo_Panel.OnDestroy() print('[Demo] UI_Demo_Panel.OnDestroy') end

local function Report(alias)
  -- Hidden scenes stay loaded, so Find still answers; their roots are inactive.
  local square = S.Find('/TownSquare')
  print(string.format('[Demo] scene group %d is on screen; town square %s, progress %.2f', alias,
                      square.activeSelf and 'shown' or 'hidden', S.GetLoadProgress()))
end

local function ToField()
  S.Goto(2, nil, function()
    Report(2)
    print('[Demo] field gate ' .. (S.Find('FieldGate') and 'found' or 'missing'))
    AppFramework.PanelManager.CreatePanel('UI_Demo_Panel', function(tbl, panel)
      print('[Demo] panel ' .. panel.name .. ' opened for ' .. tbl.who)
      AppFramework.PanelManager.ClosePanelUI(panel)
      -- Back to the town: every scene is loaded now, so the switch completes inside Goto.
      S.Goto(1, nil, function() Report(1) end, nil, 0)
    end, { who = 'SceneDemo' })
  end, nil, 0)
end

function SceneDemo.Start()
  S.AddScene(1, 'DemoTown')
  S.SetMainScene(1, 'DemoTown')
  if FromBundles() then
    S.AddScene(2, 'DemoField')
    S.SetMainScene(2, 'DemoField')
    S.SetNeedLoading(true, false)
  else
    S.SetNeedLoading(false, false)
  end
  local checks = 0
  S.Goto(1, function() print('[Demo] scene group 1 loaded') end, function()
    Report(1)
    -- A Goto from a finish callback is refused (the transition is still busy): switch a moment later.
    if FromBundles() then
      coroutine.start(function()
        coroutine.wait(0.1)
        ToField()
      end)
    end
  end, function(args)
    checks = checks + 1
    return checks > 2
  end, 0.5)
end
