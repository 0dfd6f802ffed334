-- The town: houses fill with people, and a new house goes up whenever the town is full.

local Town = {}
Town.__index = Town

local HOUSE_SIZE = 4
local ARRIVALS_PER_DAY = 3

function Town.New(texts)
  return setmetatable({texts = texts, day = 0, houses = 1, people = 2, time = 0}, Town)
end

function Town:Advance(deltaTime)
  self.time = self.time + deltaTime
end

function Town:NextDay()
  self.day = self.day + 1
  self.people = self.people + ARRIVALS_PER_DAY
  while self.people > self.houses * HOUSE_SIZE do
    self.houses = self.houses + 1
  end
  return string.format("%s %d: %s", self.texts:Get("day"), self.day, self:Summary())
end

function Town:Summary()
  return string.format("%d %s, %d %s", self.people, self.texts:Get("people"), self.houses,
                       self.texts:Get("houses"))
end

return Town
