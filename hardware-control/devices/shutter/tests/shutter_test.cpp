// Shutters and sliders.
