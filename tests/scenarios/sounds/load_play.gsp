// Loading and playing: only a loaded sound plays; clearing stops all sound,
// but only when the cleared sound held data. The fixtures: beep.wav (52 bytes),
// not_a_wave.wav (text), huge_chunk.wav (a data chunk claiming 2 GB over 12
// bytes of samples), empty.wav (0 bytes) and media.dat, a compound file whose
// member Sounds\Chime.WAV is a 60-byte wave.
[Start]
NEWSOUND Snd
NEWSOUND Other
Snd.PLAY
Snd.CLEAR
Snd.LOAD "missing.wav"
Snd.PLAY
Snd.LOAD "beep.wav"
Snd.PLAY
Other.CLEAR
Snd.LOAD "missing.wav"
Snd.PLAY
Snd.LOAD "not_a_wave.wav"
Snd.PLAY
Snd.LOAD "huge_chunk.wav"
Snd.PLAY
Name="media.dat:sounds\chime.wav"
Snd.LOAD Name
Snd.PLAY 1,2,3
Snd.CLEAR
Snd.PLAY
STOPSOUNDS anything,at,all
Other.LOAD "beep.wav"
Other.LOAD "empty.wav"
Other.PLAY
// A sound still loaded when the launcher closes stops all sound as it goes.
NEWSOUND Last
Last.LOAD "beep.wav"
