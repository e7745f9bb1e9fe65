// One level's record in the level list: stars earned and whether it can be played.
#pragma once

class LevelInfo {
public:
    LevelInfo() = default;
    LevelInfo(int starsCount, bool isAvailable)
        : _starsCount(starsCount), _isAvailable(isAvailable) {}

    int StarsCount() const { return _starsCount; }
    void SetStarsCount(int value) { _starsCount = value; }
    bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool value) { _isAvailable = value; }

private:
    int _starsCount = 0;
    bool _isAvailable = false;
};
