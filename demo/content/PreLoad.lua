-- Tables the game loads before anything else: here, the demo panel driven by LuaBehaviour.
DemoPanel = { frames = 0 }

function DemoPanel.Awake(go)
  DemoPanel.go = go
  print('[Demo] DemoPanel.Awake')
end

function DemoPanel.Start()
  print('[Demo] DemoPanel.Start')
  UpdateBeat:Add(DemoPanel.Update, DemoPanel)
end

function DemoPanel.Update(self, deltaTime)
  self.frames = self.frames + 1
  if self.frames % 60 == 0 then
    print(string.format('[Demo] DemoPanel: %d frames, logic frame %d', self.frames,
                        AppFramework.LuaHelper.GetGameManager():GetLogicFrame()))
  end
end

function DemoPanel.OnDestroy()
  print('[Demo] DemoPanel.OnDestroy after ' .. DemoPanel.frames .. ' frames')
end
