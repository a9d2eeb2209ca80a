-- Drives Ardour 7 headless (ardour7-lua, "None (Dummy)" backend) for the plug-in tests in
-- ArdourSessionTest.cpp. Every run starts the engine at 44100 Hz, then either makes a new session
-- or opens a saved one, and works through a list of steps given on the command line:
--
--   ardour7-lua ardour-session.lua new  FORMAT SESSION-DIR LEFT.wav RIGHT.wav STEP...
--   ardour7-lua ardour-session.lua open FORMAT SESSION-DIR STEP...
--
-- FORMAT is "vst3" or "lv2". "new" makes a session with one stereo track, "Drums", imports the
-- two mono WAV files as one stereo region at the session start and inserts the plug-in on the
-- track; "open" finds the plug-in on the track of a saved session. The steps, in order:
--
--   set ID=VALUE       sets a plug-in parameter from Ardour, found by its ID (its name without
--                      blanks); the value is the one Ardour shows for the format (normalised for
--                      VST3, in the parameter's unit for LV2)
--   render NAME OUT    bounces the region's span of the track, processed by the plug-in, and
--                      copies the two mono files Ardour writes to OUT/NAME-left.wav and
--                      OUT/NAME-right.wav (32-bit float)
--   values             prints "value ID VALUE" for every parameter, as Ardour reports it
--   save               saves the session
--
-- Each finished step prints a line beginning "step:"; the last line of a run that did all of its
-- work is "ardour-session: done". Any failure prints "ardour-session: error: ..." and exits with 1.

local pluginName = "Torvek"
local lv2Uri = "https://vimbrelle.com/plugins/torvek"
local trackName = "Drums"
local sampleRate = 44100

local function fail (message)
	io.stderr:write ("ardour-session: error: " .. message .. "\n")
	io.stderr:flush ()
	os.exit (1)
end

local function say (line)
	print (line)
	io.stdout:flush ()
end

local function readFile (path)
	local file = io.open (path, "rb") or fail ("cannot read " .. path)
	local data = file:read ("a")
	file:close ()
	return data
end

local function writeFile (path, data)
	local file = io.open (path, "wb") or fail ("cannot write " .. path)
	file:write (data)
	file:close ()
end

-- The WAV data chunk's size, in samples of a mono 32-bit float file.
local function monoFloatWavLength (path)
	local data = readFile (path)
	local position = 13

	while position + 8 <= #data do
		local id, size = string.unpack ("<c4I4", data, position)

		if id == "data" then
			return size // 4
		end

		position = position + 8 + size + (size % 2)
	end

	fail ("no data chunk in " .. path)
end

--------------------------------------------------------------------------------

local function startEngine ()
	ARDOUR.config ():set_hide_dummy_backend (false)

	if AudioEngine:set_backend ("None (Dummy)", "", "") == nil then
		fail ("no \"None (Dummy)\" backend")
	end

	AudioEngine:set_device_name ("Silence")
	AudioEngine:set_sample_rate (sampleRate)

	if AudioEngine:start (false) ~= 0 then
		fail ("the audio engine does not start")
	end
end

local function sessionFile (dir, name)
	return dir .. "/" .. name .. ".ardour"
end

local function sessionName (dir)
	return dir:match ("([^/]+)/*$")
end

-- Ardour's own import copies each channel into a mono file of the session and makes one region
-- over them; Lua has no import call, so the same entries are written into the saved session.
local function importStereoRegion (dir, name, leftWav, rightWav, length)
	local audioFolder = dir .. "/interchange/" .. name .. "/audiofiles/"
	writeFile (audioFolder .. "drum-loop%L.wav", readFile (leftWav))
	writeFile (audioFolder .. "drum-loop%R.wav", readFile (rightWav))

	local xml = readFile (sessionFile (dir, name))
	local sources = [[<Sources>
    <Source name="drum-loop%L.wav" type="audio" flags="" id="900001" captured-for="" take-id="" channel="0" origin="" natural-position="a0" gain="1"/>
    <Source name="drum-loop%R.wav" type="audio" flags="" id="900002" captured-for="" take-id="" channel="0" origin="" natural-position="a0" gain="1"/>
  </Sources>]]
	-- Ardour's region fades are switched off so that the first and last samples pass unchanged.
	local region = [[<Region name="drum-loop" muted="0" opaque="1" locked="0" video-locked="0" automatic="0" whole-file="0" import="1" external="0" sync-marked="0" left-of-split="0" right-of-split="0" hidden="0" position-locked="0" valid-transients="0" start="a0" length="]]
		.. length .. [[@a0" sync-position="a0" ancestral-start="a0" ancestral-length="a0@a0" stretch="1" shift="1" layering-index="0" tags="" contents="0" envelope-active="0" default-fade-in="0" default-fade-out="0" fade-in-active="0" fade-out-active="0" scale-amplitude="1" id="900003" type="audio" first-edit="nothing" source-0="900001" source-1="900002" master-source-0="900001" master-source-1="900002" channels="2"/>]]

	local count
	xml, count = xml:gsub ("<Sources/>", function () return sources end, 1)

	if count ~= 1 then
		fail ("the new session has an unexpected source list")
	end

	local pattern = '(<Playlist [^>]-name="' .. trackName .. '"[^>]-)/>'
	xml, count = xml:gsub (pattern, function (head) return head .. ">\n      " .. region .. "\n    </Playlist>" end, 1)

	if count ~= 1 then
		fail ("the new session has no empty playlist \"" .. trackName .. "\"")
	end

	writeFile (sessionFile (dir, name), xml)
end

local function findTrack ()
	local route = Session:route_by_name (trackName)

	if route:isnil () or route:to_track ():isnil () then
		fail ("the session has no track \"" .. trackName .. "\"")
	end

	return route:to_track ()
end

local function pluginType (format)
	if format == "vst3" then return ARDOUR.PluginType.VST3 end
	if format == "lv2" then return ARDOUR.PluginType.LV2 end
	fail ("unknown plug-in format " .. tostring (format))
end

-- The one plug-in of this format that Ardour's plug-in manager knows as ours.
local function findPluginInfo (format)
	local found = nil

	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		local ours = (format == "lv2" and info.unique_id == lv2Uri)
			or (format == "vst3" and info.name == pluginName)

		if info.type == pluginType (format) and ours then
			if found ~= nil then
				fail ("Ardour knows more than one " .. format .. " plug-in \"" .. pluginName .. "\"")
			end

			found = info
		end
	end

	if found == nil then
		fail ("Ardour does not know the " .. format .. " plug-in \"" .. pluginName .. "\"")
	end

	say ("step: found " .. format .. " plug-in " .. found.unique_id .. " at " .. found.path)
	return found
end

local function insertPlugin (track, format)
	local info = findPluginInfo (format)
	local processor = ARDOUR.LuaAPI.new_plugin (Session, info.unique_id, pluginType (format), "")

	if processor:isnil () then
		fail ("Ardour cannot load the " .. format .. " plug-in")
	end

	if track:add_processor_by_index (processor, 0, nil, true) ~= 0 then
		fail ("the plug-in does not go onto the track")
	end

	return processor
end

local function findPlugin (track)
	for i = 0, 16 do
		local processor = track:nth_plugin (i)

		if processor:isnil () then
			break
		end

		local insert = processor:to_insert ()

		if not insert:isnil () and insert:plugin (0):name () == pluginName then
			return processor
		end
	end

	fail ("the track holds no plug-in \"" .. pluginName .. "\"")
end

-- The plug-in's parameters as Ardour's automation controls, by ID. VST3 parameters are plug-in
-- automation; JUCE's LV2 parameters are LV2 properties, which Ardour shows as property controls.
local function parameterControls (processor)
	local controls, ids = {}, {}
	local automatable = processor:to_automatable ()

	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)

		-- (Ardour's Lua has no name for the property automation type.)
		local ours = parameter:type () == ARDOUR.AutomationType.PluginAutomation or control:name ():find ("^property%-")

		if ours and control:name () ~= "hidden" then
			local id = control:desc ().label:gsub (" ", "")
			controls[id] = control
			ids[#ids + 1] = id
		end
	end

	return controls, ids
end

--------------------------------------------------------------------------------

local command, format, dir = arg[1], arg[2], arg[3]

if (command ~= "new" and command ~= "open") or format == nil or dir == nil then
	fail ("usage: ardour-session.lua new|open FORMAT SESSION-DIR [LEFT.wav RIGHT.wav] STEP...")
end

pluginType (format)
local name = sessionName (dir)

startEngine ()
say ("step: engine running at " .. sampleRate .. " Hz")

-- Session objects held by Lua must be gone before their session closes (Ardour frees the
-- session under them), so each stage works in a function of its own and the garbage is
-- collected before close_session.
local function closeSession ()
	collectgarbage ()
	collectgarbage ()
	close_session ()
end

local function createSession (leftWav, rightWav)
	local length = monoFloatWavLength (leftWav)

	if monoFloatWavLength (rightWav) ~= length then
		fail ("the two WAV files differ in length")
	end

	if create_session (dir, name, sampleRate) == nil then
		fail ("cannot create a session in " .. dir)
	end

	Session:new_audio_track (2, 2, nil, 1, trackName, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	findTrack ()

	if Session:save_state ("", false, false, false, false, false) ~= 0 then
		fail ("cannot save the new session")
	end

	return Temporal.timepos_t (length):str ()
end

local function runSteps (firstStep)
	local track = findTrack ()

	if track:playlist ():n_regions () ~= 1 then
		fail ("the track does not hold the imported region")
	end

	local length = 0

	for region in track:playlist ():region_list ():iter () do
		length = region:length ():samples ()
	end

	say ("step: session " .. name .. " open, region of " .. length .. " samples")

	local processor = nil

	if command == "new" then
		processor = insertPlugin (track, format)
	else
		processor = findPlugin (track)
	end

	local controls, ids = parameterControls (processor)

	if #ids == 0 then
		fail ("Ardour shows no parameters of the plug-in")
	end

	local i = firstStep

	while i <= #arg do
		local step = arg[i]

		if step == "set" then
			local id, value = (arg[i + 1] or ""):match ("^([%w]+)=(.+)$")

			if id == nil or tonumber (value) == nil then
				fail ("set needs ID=VALUE, not " .. tostring (arg[i + 1]))
			end

			if controls[id] == nil then
				fail ("the plug-in has no parameter " .. id)
			end

			controls[id]:set_value (tonumber (value), PBD.GroupControlDisposition.NoGroup)
			say ("step: set " .. id .. " " .. value)
			i = i + 2
		elseif step == "render" then
			local renderName, folder = arg[i + 1], arg[i + 2]

			if renderName == nil or folder == nil then
				fail ("render needs a name and a folder")
			end

			-- A second of the engine running lets the changes of the steps before reach the
			-- plug-in, which then starts the render from the state a stretch of silence left.
			ARDOUR.LuaAPI.usleep (1000000)

			local bounced = track:bounce_range (0, length, ARDOUR.InterThreadInfo (), track:main_outs (), false, renderName)

			if bounced:isnil () or bounced:to_audioregion ():n_channels () ~= 2 then
				fail ("the bounce of " .. renderName .. " failed")
			end

			local audio = bounced:to_audioregion ()

			for channel, side in ipairs ({ "left", "right" }) do
				local path = audio:source (channel - 1):to_filesource ():path ()
				writeFile (folder .. "/" .. renderName .. "-" .. side .. ".wav", readFile (path))
			end

			say ("step: render " .. renderName)
			i = i + 3
		elseif step == "values" then
			for _, id in ipairs (ids) do
				say ("value " .. id .. " " .. string.format ("%.9g", controls[id]:get_value ()))
			end

			i = i + 1
		elseif step == "save" then
			-- Ardour hands parameter changes to the plug-in in its next cycles.
			ARDOUR.LuaAPI.usleep (1000000)

			if Session:save_state ("", false, false, false, false, false) ~= 0 then
				fail ("cannot save the session")
			end

			say ("step: save")
			i = i + 1
		else
			fail ("unknown step " .. tostring (step))
		end
	end
end

local firstStep = 4

if command == "new" then
	local leftWav, rightWav = arg[4], arg[5]
	firstStep = 6

	if leftWav == nil or rightWav == nil then
		fail ("new needs the left and right WAV files")
	end

	local lengthText = createSession (leftWav, rightWav)
	closeSession ()
	importStereoRegion (dir, name, leftWav, rightWav, lengthText)
end

if load_session (dir, name) == nil then
	fail ("cannot open the session " .. sessionFile (dir, name))
end

runSteps (firstStep)
closeSession ()
say ("ardour-session: done")
quit ()
