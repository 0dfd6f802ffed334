-- The player's texts: the text table "demo" of the player's language, read into the host's
-- localization table. A key without a text shows as itself.

local Texts = {}
Texts.__index = Texts

function Texts.Load()
  local localization = Quillory.Localization.Instance
  localization:LoadFile("demo")
  if #localization:GetTextKeys("demo") == 0 then
    XDebug.LogWarning("Demo: no text table for this language", XDebug.CHANNEL_LUA, false)
  end
  return setmetatable({localization = localization}, Texts)
end

-- The key's text, its {name} parameters filled from args (a table of texts) when given.
function Texts:Get(key, args)
  if args then return self.localization:GetText(key, args) end
  return self.localization:GetText(key)
end

return Texts
