-- The player's texts: the text table "demo.txt" of the player's language, one "key=value" per
-- line. A key without a text shows as itself.

local Texts = {}
Texts.__index = Texts

local function parse(bytes)
  local entries = {}
  for line in string.gmatch(bytes or "", "[^\r\n]+") do
    local key, value = string.match(line, "^%s*([%w_]+)%s*=%s*(.-)%s*$")
    if key then entries[key] = value end
  end
  return entries
end

function Texts.Load()
  local bytes = Tessary.AssetLoaderUtil.ResMgr:GetTxtTable("demo.txt")
  if bytes == nil then
    XDebug.LogWarning("Demo: no text table for this language", XDebug.CHANNEL_LUA, false)
  end
  return setmetatable({entries = parse(bytes)}, Texts)
end

function Texts:Get(key)
  return self.entries[key] or key
end

return Texts
