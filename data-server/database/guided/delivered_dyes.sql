-- The dyes of the dye database delivered with the program, with their usual excitation and
-- emission ranges in nm (0: not set). Users add their own with the macros' dye database object.
INSERT INTO [Dyes] ([Name], [Excitation 1 from], [Excitation 1 to], [Excitation 2 from],
        [Excitation 2 to], [Emission 1 from], [Emission 1 to], [Emission 2 from], [Emission 2 to]) VALUES
    ('Fluorescein', 488, 495, 0, 0, 515, 530, 0, 0),
    ('Rhodamine B', 540, 560, 0, 0, 570, 600, 0, 0),
    ('Propidium iodide', 488, 540, 0, 0, 610, 630, 0, 0),
    ('Acridine orange', 460, 500, 0, 0, 525, 0, 650, 0),
    ('Bisbenzimide', 350, 0, 0, 0, 460, 0, 0, 0),
    ('Green fluorescent protein', 395, 0, 475, 0, 508, 510, 0, 0),
    ('Indo-1', 338, 355, 0, 0, 405, 0, 485, 0),
    ('Fura-2', 340, 0, 380, 0, 0, 510, 0, 0);
