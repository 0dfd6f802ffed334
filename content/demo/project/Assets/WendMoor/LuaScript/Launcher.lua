-- The demo game's entry module: a small harbour town that grows while the host runs.
-- The host calls the global functions below every frame.

local Texts = require("game.texts")
local Town = require("game.town")

local MUSIC = "audio/theme.wav"

local town
local texts

local function log(message)
  XDebug.LogInfo("Demo: " .. message, XDebug.CHANNEL_LUA, false)
end

function gameInit(frameRate)
  log(string.format("init at %d fixed steps per second", math.floor(frameRate)))
end

function Start()
  texts = Texts.Load()
  log(texts:Get("welcome"))
  log(string.format("content %s (shipped %s) on %s", RuntimeContext.BUNDLE_VERSION,
                    RuntimeContext.APP_BUNDLE_VERSION, RuntimeContext.PLATFORM_NAME))
  if Bridge.Core.StartupArgs ~= "" then log("started with " .. Bridge.Core.StartupArgs) end
  log(string.format("screen %dx%d", Screen.width, Screen.height))
  if Quillory.MainApplication.firstLaunch then log(texts:Get("first")) end
  town = Town.New(texts)
  -- The music ships in a package; a project run in develop mode has none.
  if Tessary.AssetLoaderUtil.AssetExist(MUSIC) then
    local audio = Quillory.MainApplication.audioManager
    audio:LoadAudioClips(MUSIC, function()
      if audio:HasAudioClipDict(MUSIC) then
        audio:PlayMusicAudio(MUSIC)
        log("music " .. MUSIC)
      end
    end)
  end
  log(texts:Get("session", {count = tostring(LogicContext.Instance.Session)}))
  Quillory.MainApplication.scheduler:AddRepeat(function()
    log(town:NextDay())
  end, 1.0, 1.0, "demo day")
end

function gameUpdate(deltaTime)
  town:Advance(deltaTime)
end

function gameLateUpdate(deltaTime)
end

function gamePause()
  log(texts:Get("paused"))
end

function gameFocus()
  log(texts:Get("resumed"))
end

function gameRelease()
  log(texts:Get("goodbye") .. " " .. town:Summary())
end

function I_ShotcutDown(key)
  log("shortcut " .. tostring(key))
end
