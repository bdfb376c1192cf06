-- A small event hub for the scripts: listeners by event name.
EventManager = { listeners = {} }

function EventManager.AddListener(name, fn)
  local list = EventManager.listeners[name] or {}
  table.insert(list, fn)
  EventManager.listeners[name] = list
end

function EventManager.Dispatch(name, ...)
  for _, fn in ipairs(EventManager.listeners[name] or {}) do fn(...) end
end

EventManager.AddListener('Ready', function(what) print('[Demo] EventManager: ' .. what .. ' ready') end)
EventManager.Dispatch('Ready', 'events')
