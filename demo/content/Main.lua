-- Entry of the demo scripts: the host runs this file, then calls Main.
print('[Demo] Main.lua loaded, GM_GAMECLIENT = ' .. tostring(GM_GAMECLIENT))

function Main()
  print('[Demo] Main: the script host is up, data path ' .. AppFramework.Util.DataPath)
end
